#include "settings/Settings.h"

namespace lumo {

std::string SettingsPath(const std::string& configFolder, const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return configFolder + name + ".INI";
}

StoredSettings ReadSettings(const IniFile& ini) {
    StoredSettings values;
    const int page = ini.ReadInteger(kSettingsSection, "ActivePageIndex", values.activePageIndex);
    values.activePageIndex = page >= 0 && page < kPageCount ? page : -1;
    values.alterTag = ini.ReadBool(kSettingsSection, "ChkAlterTag", values.alterTag);
    values.doubleQuotation = ini.ReadBool(kSettingsSection, "ChkDoubleQuotation", values.doubleQuotation);
    values.quotation = ini.ReadBool(kSettingsSection, "ChkQuotation", values.quotation);
    values.fileName =
        OptionStateFromCode(ini.ReadInteger(kSettingsSection, "ChkFileName", static_cast<int>(values.fileName)));
    values.direction = DirectionFromCode(ini.ReadInteger(kSettingsSection, "Rb", DirectionCode(values.direction)));
    return values;
}

void WriteSettings(IniFile& ini, const StoredSettings& values) {
    ini.WriteInteger(kSettingsSection, "ActivePageIndex", values.activePageIndex);
    if (values.direction != ConversionDirection::None) {
        ini.WriteInteger(kSettingsSection, "Rb", DirectionCode(values.direction));
    }
    ini.WriteBool(kSettingsSection, "ChkAlterTag", values.alterTag);
    ini.WriteBool(kSettingsSection, "ChkDoubleQuotation", values.doubleQuotation);
    ini.WriteBool(kSettingsSection, "ChkQuotation", values.quotation);
    ini.WriteInteger(kSettingsSection, "ChkFileName", static_cast<int>(values.fileName));
}

} // namespace lumo
