#pragma once
// The string ids of database backup and recovery, and their texts in the current language.
// The resource module also holds older wordings of some of these messages (11582, 11583,
// 21060, 21061, 21106, 21123); the dialog shows the corrected texts of its own below.
#include <string>

namespace Quorvant::BackupText {

constexpr int BackupFileFilter = 21029;
constexpr int SelectFolder = 19208;
constexpr int NothingChosen = 21110;
constexpr int NoSuchFolder = 21109;
constexpr int CloseOtherPrograms = 21062;
constexpr int SafePlace = 21066;

constexpr int BackupTitle = 21100;
constexpr int CopyDatabase = 21101;
constexpr int ZipDatabase = 21102;
constexpr int DeleteStaging = 21103;
constexpr int CopyLog = 21104;
constexpr int EmptyLog = 21105;
constexpr int AllBackedUp = 21111;
constexpr int BackupDone = 21107;
constexpr int BackupCanceled = 21108;

constexpr int RecoveryTitle = 21120;
constexpr int SetCurrentAside = 21121;
constexpr int UnzipDatabase = 21122;
constexpr int Recovered = 21126;
constexpr int RecoveryDone = 21124;
constexpr int RecoveryCanceled = 21125;

// The text of the id in the current language (TextById).
std::string Get(int id);

} // namespace Quorvant::BackupText
