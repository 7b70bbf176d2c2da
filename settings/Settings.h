#pragma once
// The six values Lumo keeps between runs in its settings file, section "Option": the page shown,
// the four option boxes and the direction. The window reads them once when it is made and writes
// them once when it closes; this layer knows the keys, their defaults and their order, the window
// only copies the values to and from its controls.
#include "batch/ConversionOptions.h"
#include "convert/Direction.h"
#include "settings/IniFile.h"

#include <string>

namespace lumo {

inline constexpr char kSettingsSection[] = "Option";
// The pages of the main window that a stored ActivePageIndex may name: 0 to kPageCount - 1.
inline constexpr int kPageCount = 5;

struct StoredSettings {
    // The page shown, 0 to kPageCount - 1, or -1 for none (what any other stored value means).
    int activePageIndex = 4;
    bool alterTag = true;        // ChkAlterTag
    bool doubleQuotation = true; // ChkDoubleQuotation
    bool quotation = false;      // ChkQuotation
    // ChkFileName: a stored 0, 1 or 2 is that state; any other number counts as on (1), the way
    // every other use of an option treats a state other than 0.
    OptionState fileName = OptionState::Indeterminate;
    // The selected direction radio button; None when none is (a stored code outside 1..6).
    ConversionDirection direction = ConversionDirection::None;
};

// The settings file of the executable at executablePath (a byte path): configFolder (ending in
// "/") + the executable's file name with its extension (from its last "." on) replaced by ".INI",
// or ".INI" appended when the name has no ".". "lumo" gives "lumo.INI".
std::string SettingsPath(const std::string& configFolder, const std::string& executablePath);

// Reads the six keys; each missing or unusable value gives that key's default alone. Never fails.
StoredSettings ReadSettings(const IniFile& ini);

// Writes the keys one by one, each reaching the file at once, in this order: ActivePageIndex,
// Rb (skipped when direction is None: the file keeps what it held), ChkAlterTag,
// ChkDoubleQuotation, ChkQuotation, ChkFileName. A key that cannot be written throws
// SettingsWriteError "Unable to write to <path>": the keys before it are in the file, the keys
// after it are not written.
void WriteSettings(IniFile& ini, const StoredSettings& values);

} // namespace lumo
