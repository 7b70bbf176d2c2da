#include "batch/ConvertFileList.h"

#include "batch/FileNameConversion.h"
#include "batch/PassPoints.h"
#include "convert/Conversions.h"
#include "convert/Errors.h"
#include "convert/FileConversion.h"
#include "convert/FileIo.h"
#include "convert/LineBreaks.h"
#include "convert/SafeWrite.h"
#include "convert/WriteBatch.h"

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lumo {

namespace {

constexpr const char* kApplicationTitle = "Lumo";
constexpr const char* kNoDirectionText = "请选择要进行的编码转换方式！";
constexpr const char* kConfirmCaption = "确定要进行编码转换吗？";
constexpr const char* kConfirmText = "为防止可能的意外，在转换文件编码之前请务必对您的原文件进行备份！\n"
                                     "\n"
                                     "如果您还没有对原文件进行备份，请点击“取消”按钮，\n"
                                     "先对原文件进行备份后，再使用本软件进行处理。";
constexpr const char* kReportBefore = "编码转换完成！共转换";
constexpr const char* kReportAfter = "个文件。";

constexpr const char* kSkippedNul = "已跳过（含有 NUL 字节，可能不是文本文件）：%s";
constexpr const char* kSkippedRepeat = "已跳过（本次已处理过这个文件）：%s";
constexpr const char* kKeptNameBefore = "已按原文件名转换（新文件名 ";
constexpr const char* kKeptNameAfter = " 已被另一个文件占用）：";

// A file as the kernel knows it, whatever path leads to it (links included).
using FileIdentity = std::pair<dev_t, ino_t>;

bool IdentityOf(const std::string& path, FileIdentity& identity) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    identity = {st.st_dev, st.st_ino};
    return true;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

long CountQuestionMarks(std::string_view text) {
    return std::count(text.begin(), text.end(), '?');
}

class Run {
public:
    Run(FileList& files, ConversionDirection direction, const ConversionOptions& options)
        : m_files(files), m_direction(direction), m_options(options) {}

    void ConvertEntry(int i);
    // Puts every converted file in place; throws the failure of the first one that fails.
    void Finish() { m_batch.Commit(); }
    std::string Report() const;

private:
    struct Target {
        enum Kind { Converted, Refused, KeptOldName };
        AnsiText path;          // where the converted content is written
        Kind kind = Converted;
        AnsiText clash;         // with KeptOldName: the converted name, taken by another file
    };

    bool AlreadyHandled(const AnsiText& path) const;
    void Remember(const AnsiText& path);
    Target TargetFor(const AnsiText& path) const;
    bool PassOverIfHoldsNul(const AnsiText& path);
    StreamResult ConvertWhole(int fd, const AnsiText& path, const AnsiText& target, SafeFileWriter& writer) const;
    void Complete(int i, const AnsiText& path, const Target& target, WriteStatus status);

    FileList& m_files;
    const ConversionDirection m_direction;
    const ConversionOptions m_options;
    int m_converted = 0;
    std::vector<std::string> m_notes; // one line of the report for each file passed over or kept
    std::unordered_set<std::string> m_handledPaths;
    std::set<FileIdentity> m_handledFiles; // before and after the run wrote them
    WriteBatch m_batch;                    // converted files on their way to the disk
};

bool Run::AlreadyHandled(const AnsiText& path) const {
    if (m_handledPaths.count(path) != 0) {
        return true;
    }
    FileIdentity identity;
    return IdentityOf(path, identity) && m_handledFiles.count(identity) != 0;
}

void Run::Remember(const AnsiText& path) {
    m_handledPaths.insert(path);
    if (FileIdentity identity; IdentityOf(path, identity)) {
        m_handledFiles.insert(identity);
    }
}

// Where the converted file goes. With FileName off, or when the name does not change, the file's
// own path. A converted name that already names something in the folder, or that another file of
// this run takes, leaves this file under its old name; one that would gain a "?" is refused.
Run::Target Run::TargetFor(const AnsiText& path) const {
    if (!IsOn(m_options.FileName)) {
        return {path, Target::Converted, {}};
    }
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == AnsiText::npos ? 0 : slash + 1;
    const std::string_view name = std::string_view(path).substr(nameStart);
    const AnsiText newName = ConvertFileName(name, m_direction);
    const AnsiText target = path.substr(0, nameStart) + newName;
    if (target == path) {
        return {path, Target::Converted, {}};
    }
    // A "?" stands for a character the target code page lacks: the name would be lost for good.
    // An empty name or a "/" (which no conversion should give) would not name a file in the folder.
    if (CountQuestionMarks(newName) > CountQuestionMarks(name) || newName.empty() ||
        newName.find('/') != AnsiText::npos || newName == "." || newName == "..") {
        return {target, Target::Refused, {}};
    }
    if (Exists(target) || m_handledPaths.count(target) != 0) {
        return {path, Target::KeptOldName, target};
    }
    return {target, Target::Converted, {}};
}

bool Run::PassOverIfHoldsNul(const AnsiText& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.find('\0') == std::string::npos) {
        return false;
    }
    // UTF-16 or binary: its text would end at the NUL and the rest would be lost.
    m_notes.push_back(FormatMessage(kSkippedNul, path));
    Remember(path);
    return true;
}

StreamResult Run::ConvertWhole(int fd, const AnsiText& path, const AnsiText& target, SafeFileWriter& writer) const {
    std::string bytes;
    if (!ReadAll(fd, bytes)) {
        return StreamResult::ReadFailed;
    }
    if (bytes.find('\0') != std::string::npos) {
        return StreamResult::HoldsNul;
    }
    PreConversionPasses(path, bytes, m_direction, m_options);
    std::string text = ConvertText(m_direction, NormalizeLineBreaks(bytes));
    bytes = std::string(); // the file's bytes are no longer needed; large files need the memory
    PostConversionPasses(target, text, m_direction, m_options);
    return writer.Write(text) ? StreamResult::Converted : StreamResult::WriteFailed;
}

void Run::ConvertEntry(int i) {
    const AnsiText path = m_files.Entry(i);
    if (AlreadyHandled(path)) {
        // Converting it again would take converted text for source text.
        m_notes.push_back(FormatMessage(kSkippedRepeat, path));
        return;
    }

    // Only regular files: a FIFO or device would block the run or never end.
    const int fd = IsRegularFile(path) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0) {
        throw FileOpenError(FormatMessage("Cannot open file %s", path));
    }
    const FileCloser closer{fd};

    // A file that holds a NUL is passed over before any other finding about it is reported.
    const Target target = TargetFor(path);
    auto writer = std::make_unique<SafeFileWriter>(target.path, path);
    if (target.kind == Target::Refused || writer->Open() != WriteStatus::Written) {
        if (PassOverIfHoldsNul(path)) {
            return;
        }
        throw FileCreateError(FormatMessage("Cannot create file %s", target.path));
    }

    // The passes need the whole text; without them the file streams through in pieces, so a file
    // of any size converts in little memory.
    const StreamResult result = PassesAct(m_direction, m_options) ? ConvertWhole(fd, path, target.path, *writer)
                                                                  : ConvertFileContent(fd, m_direction, *writer);
    switch (result) {
    case StreamResult::HoldsNul:
        m_notes.push_back(FormatMessage(kSkippedNul, path));
        Remember(path);
        return; // the writer removes what it wrote
    case StreamResult::ReadFailed:
        throw FileOpenError(FormatMessage("Cannot open file %s", path));
    case StreamResult::WriteFailed:
        throw StreamWriteError("Stream write error");
    case StreamResult::Converted:
        break;
    }

    // The new content reaches the disk with the batch; until then both names count as taken.
    m_handledPaths.insert(path);
    m_handledPaths.insert(target.path);
    Remember(path);
    m_batch.Add(std::move(writer), [this, i, path, target](WriteStatus status) { Complete(i, path, target, status); });
}

void Run::Complete(int i, const AnsiText& path, const Target& target, WriteStatus status) {
    if (status == WriteStatus::CannotCreate) {
        throw FileCreateError(FormatMessage("Cannot create file %s", target.path));
    }
    if (status == WriteStatus::WriteFailed) {
        throw StreamWriteError("Stream write error");
    }
    if (target.kind == Target::KeptOldName) {
        m_notes.push_back(kKeptNameBefore + target.clash + kKeptNameAfter + path);
    }
    if (target.path != path) {
        // A file the user marked read-only stays beside the new one, as it could not be removed
        // where read-only files cannot be deleted. Any other failure to remove it is not reported.
        if (MayRewriteFile(path)) {
            ::unlink(path.c_str());
        }
        m_files.Replace(i, target.path);
    }
    Remember(target.path);
    ++m_converted;
}

std::string Run::Report() const {
    std::string report = kReportBefore + std::to_string(m_converted) + kReportAfter;
    for (const auto& note : m_notes) {
        report += '\n';
        report += note;
    }
    return report;
}

} // namespace

void ConvertFileList(FileList& files, ConversionDirection direction, const ConversionOptions& options,
                     ConversionHost& host) {
    if (direction == ConversionDirection::None) {
        host.ShowMessageBox(kNoDirectionText, kApplicationTitle, MessageButtons::Ok, MessageIcon::Information, 1);
        return;
    }
    if (files.Count() == 0) {
        return;
    }
    if (host.ShowMessageBox(kConfirmText, kConfirmCaption, MessageButtons::OkCancel, MessageIcon::Information, 2) !=
        DialogResult::Ok) {
        return;
    }

    BusyCursor cursor(host);
    Run run(files, direction, options);
    // The count is read anew each time: the list is the caller's.
    for (int i = 0; i < files.Count(); ++i) {
        try {
            run.ConvertEntry(i);
        } catch (...) {
            // The files before this one are converted; a failure among them comes first.
            run.Finish();
            throw;
        }
    }
    run.Finish();
    host.ShowMessageBox(run.Report(), kApplicationTitle, MessageButtons::Ok, MessageIcon::Information, 1);
    cursor.Off();
}

} // namespace lumo
