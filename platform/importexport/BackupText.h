#pragma once
// The string ids of database backup and recovery, and their texts in the current language.
#include <string>

namespace Quorvant::BackupText {

constexpr int BackupFileFilter = 21029;
constexpr int DatabaseBackedUp = 11582;
constexpr int LogBackedUp = 11583;
constexpr int SelectFolder = 19208;
constexpr int NothingChosen = 21060;
constexpr int NoSuchFolder = 21061;
constexpr int CloseOtherPrograms = 21062;
constexpr int SafePlace = 21066;

constexpr int BackupTitle = 21100;
constexpr int CopyDatabase = 21101;
constexpr int ZipDatabase = 21102;
constexpr int DeleteStaging = 21103;
constexpr int CopyLog = 21104;
constexpr int EmptyLog = 21105;
constexpr int AllBackedUp = 21106;
constexpr int BackupDone = 21107;
constexpr int BackupCanceled = 21108;

constexpr int RecoveryTitle = 21120;
constexpr int SetCurrentAside = 21121;
constexpr int UnzipDatabase = 21122;
constexpr int Recovered = 21123;
constexpr int RecoveryDone = 21124;
constexpr int RecoveryCanceled = 21125;

// The text of the id in the current language (TextById).
std::string Get(int id);

} // namespace Quorvant::BackupText
