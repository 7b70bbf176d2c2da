#pragma once
// Where Lumo keeps its own files: the settings file and the type list.
//
// A copy of Lumo that may write into its own folder is a portable copy and keeps them there;
// otherwise they live in the user's configuration folder. Paths are byte strings and every
// folder returned here ends in "/".
#include <string>

namespace lumo {

// The folder of the running executable (from /proc/self/exe), ending in "/"; empty when unknown.
std::string ExecutableFolder();

// The configuration folder chosen from its inputs, so that tests can pass their own:
// exeFolder when the process may make files there (for root: when the folder has a write bit); else xdgConfigHome +
// "/lumo/" when xdgConfigHome is an absolute path; else home + "/.config/lumo/". Empty when none of these can be
// formed. The folder is not made here.
std::string ChooseConfigFolder(const std::string& exeFolder, const char* xdgConfigHome, const char* home);

// The configuration folder of this process: ChooseConfigFolder with the executable's folder,
// $XDG_CONFIG_HOME and $HOME (or the password database's home folder when $HOME is unset).
std::string ConfigFolder();

// Makes folder and any missing parents (mode 0700 for the ones made, as for a user's private
// configuration). True when the folder exists afterwards. Writers call it just before their first
// write, so that the folder is made only when something is written into it.
bool MakeFolders(const std::string& folder);

} // namespace lumo
