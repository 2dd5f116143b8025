#pragma once
// The list of sub-nodes of a machine library node is declared with the node.
#include "machinelib/MachineLibNode.h"
