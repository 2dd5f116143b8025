/*
 * Reads the variables that steer a test run, each through one gate that answers null when
 * QV_TEST_SEAMS is not defined at compile time. An empty value counts as unset, so the seams need
 * no check of their own.
 */
#include "common/TestSeams.h"

#include "uilib/ui/QvMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Quorvant::Programs {

namespace {
const char* Variable(const char* name)
{
    if (!TestSeams::Enabled())
        return nullptr;
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
} // namespace

bool TestSeams::Enabled()
{
#ifdef QV_TEST_SEAMS
    return true;
#else
    return false;
#endif
}

void TestSeams::TraceMessage(const WndMsg& message)
{
    const char* file = Variable("QV_MESSAGE_TRACE");
    if (!file)
        return;
    // Closing after each record puts its line in the file at once; when the file cannot be opened,
    // the record is dropped.
    if (FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%d %d\n", message.code, message.argument);
        std::fclose(out);
    }
}

void TestSeams::QueueBoxAnswers()
{
    const char* answers = Variable("QV_BOX_ANSWERS");
    // The pointer also marks that the answers were queued, so a second call adds none.
    static std::unique_ptr<ScopedMessageBoxAnswers> queued;
    if (!answers || queued)
        return;
    queued = std::make_unique<ScopedMessageBoxAnswers>(std::initializer_list<int>{});
    std::istringstream in(answers);
    // An empty item counts as 0: "1,,2" queues 1, 0 and 2.
    for (std::string item; std::getline(in, item, ',');)
        queued->Queue(std::atoi(item.c_str()));
}

const char* TestSeams::ControllerEndpoint()
{
    return Variable("QV_CNC_ENDPOINT");
}

void TestSeams::ThrowAtStartIfAsked()
{
    if (Variable("QV_START_THROWS"))
        throw std::runtime_error("the start was made to throw (QV_START_THROWS)");
}

} // namespace Quorvant::Programs
