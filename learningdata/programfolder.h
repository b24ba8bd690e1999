#pragma once

#include <QString>

#include <optional>

namespace pelodar {

// The folder of the running executable, with a trailing "/".
QString ProgramFolder();

// Tests and tools point the program at another folder.
void SetProgramFolder(const QString &folder);

// Program folder + a relative path written with "\" or "/", each component matched
// without regard to letter case when the exact name does not exist. A component that
// matches nothing is kept as written, so errors name the path that was asked for.
QString ProgramPath(const QString &relative);

// The same, relative to the current working directory instead of the program folder.
QString WorkingDirPath(const QString &relative);

// The general form behind both: base must be an existing folder path.
QString ResolvePath(const QString &base, const QString &relative);

// True when the program may create and replace files in its own folder. A system-wide
// installation is not writable for its users: what the program writes goes to their own
// folders instead (UserConfigPath, UserDataPath).
bool ProgramFolderWritable();

// Tests decide writability themselves, since root may write anywhere; nullopt asks the
// system again.
void SetProgramFolderWritable(std::optional<bool> writable);

// The folder the program writes its files to: the program folder when it is writable,
// otherwise the user's own folder, $XDG_CONFIG_HOME/pelodar (~/.config/pelodar) for
// settings and $XDG_DATA_HOME/pelodar (~/.local/share/pelodar) for everything else
// (saved drawings, the update folder). Trailing "/"; the user's folder is created.
QString UserConfigFolder();
QString UserDataFolder();

// UserConfigFolder()/UserDataFolder() + a relative path written with "\" or "/", matched
// as ProgramPath matches. Folders on the way are not created.
QString UserConfigPath(const QString &relative);
QString UserDataPath(const QString &relative);

} // namespace pelodar
