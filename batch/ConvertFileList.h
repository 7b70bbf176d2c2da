#pragma once
// The batch conversion run: every file of a list converted in place, one after the other.
#include "batch/ConversionHost.h"
#include "batch/ConversionOptions.h"
#include "batch/FileList.h"
#include "convert/Direction.h"

namespace lumo {

// Performs one whole run.
//
// Start: no direction shows "请选择要进行的编码转换方式！" and ends; an empty list ends silently;
// otherwise the user confirms (Cancel ends with nothing changed) and the busy cursor goes on.
//
// Each entry, in list order: the file is read once; its bytes go through the pre-conversion
// passes, get CR LF line breaks and are converted in direction; with FileName on the name is
// converted too (same folder); the post-conversion passes act on the converted text, which is then
// written safely, in one go, to the file's (new) path. A renamed file's old file is removed unless
// the user marked it read-only, and its list entry takes the new path.
//
// Nothing is lost:
// - a file holding a NUL byte (UTF-16, binary) is neither converted nor touched;
// - a file already handled in this run (a repeated path, another link to a converted file) is
//   passed over;
// - a converted name that already names an existing file leaves that file alone: this file is
//   converted under its old name;
// - a converted name that would gain a "?" (a character the target lacks) is refused.
// The final report counts the files converted and adds one line for each file passed over or kept
// under its old name. The busy cursor goes off after the report.
//
// Failures end the run at the failing file and go on to the caller, with the busy cursor already
// off and no report: FileOpenError "Cannot open file %s" (the path read), FileCreateError "Cannot
// create file %s" (the path written: read-only file, no access, refused name), StreamWriteError
// "Stream write error" (the write failed part-way; the old file is unchanged),
// ConversionUnavailableError (tables missing; nothing written). Files before the failing one stay
// converted, the failing one and those after it are untouched (apart from the list, which only
// ever changes for a completed file).
void ConvertFileList(FileList& files, ConversionDirection direction, const ConversionOptions& options,
                     ConversionHost& host);

} // namespace lumo
