// lumoconv: the conversion run from the command line.
#include "batch/ConvertFileList.h"
#include "batch/VectorFileList.h"
#include "cli/TerminalHost.h"
#include "convert/Errors.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <getopt.h>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelp =
    "用法：lumoconv -d 方向 [选项]... 文件...\n"
    "Usage: lumoconv -d DIRECTION [OPTION]... FILE...\n"
    "在原处转换中文文本文件的编码（GB2312 简体、GBK 繁体、Big5）。\n"
    "Converts Chinese text files in place between GB2312, GBK and Big5.\n"
    "\n"
    "  -d, --direction=方向      转换方向，必须给出 (conversion direction, required):\n"
    "                              1  Big5 → GB2312\n"
    "                              2  Big5 → GBK\n"
    "                              3  GB2312 → Big5\n"
    "                              4  GB2312 → GBK\n"
    "                              5  GBK → GB2312\n"
    "                              6  GBK → Big5\n"
    "      --alter-tag           改写网页的 charset 标记 (rewrite a web page's charset tag)\n"
    "      --double-quotation    转换双引号 “” ↔ 「」 (exchange double quotation marks)\n"
    "      --quotation           转换单引号 ‘’ ↔ 『』 (exchange single quotation marks)\n"
    "      --file-name           同时转换文件名 (convert file names too)\n"
    "  -y, --yes                 不询问，直接转换 (do not ask for confirmation)\n"
    "  -h, --help                显示此帮助并退出 (show this help and exit)\n"
    "  -V, --version             显示版本并退出 (show the version and exit)\n"
    "\n"
    "不加 -y 时先在终端上请求确认；标准输入不是终端时拒绝运行。\n"
    "Without -y the conversion is confirmed on the terminal; without a terminal lumoconv refuses.\n"
    "\n"
    "退出状态 (exit status):\n"
    "  0  转换完成 (the run completed)\n"
    "  1  转换因错误中止，或在确认时取消 (a failure stopped the run, or it was declined)\n"
    "  2  用法错误，或无法确认 (usage error, or no terminal to confirm on)\n";

int UsageError(const char* message) {
    if (message != nullptr) {
        std::fprintf(stderr, "lumoconv: %s\n", message);
    }
    std::fprintf(stderr, "请用 lumoconv --help 查看用法。\n");
    return kExitUsage;
}

// The direction of a code "1" to "6"; None for anything else.
lumo::ConversionDirection ParseDirection(const char* text) {
    if (std::strlen(text) != 1 || text[0] < '1' || text[0] > '6') {
        return lumo::ConversionDirection::None;
    }
    return lumo::DirectionFromCode(text[0] - '0');
}

} // namespace

int main(int argc, char** argv) {
    enum LongOnly { AlterTag = 256, DoubleQuotation, Quotation, FileName };
    static const option longOptions[] = {
        {"direction", required_argument, nullptr, 'd'},
        {"alter-tag", no_argument, nullptr, AlterTag},
        {"double-quotation", no_argument, nullptr, DoubleQuotation},
        {"quotation", no_argument, nullptr, Quotation},
        {"file-name", no_argument, nullptr, FileName},
        {"yes", no_argument, nullptr, 'y'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };

    lumo::ConversionDirection direction = lumo::ConversionDirection::None;
    lumo::ConversionOptions options;
    bool assumeYes = false;
    for (int opt; (opt = getopt_long(argc, argv, "d:yhV", longOptions, nullptr)) != -1;) {
        switch (opt) {
        case 'd':
            direction = ParseDirection(optarg);
            if (direction == lumo::ConversionDirection::None) {
                return UsageError(("转换方向应为 1 到 6：" + std::string(optarg)).c_str());
            }
            break;
        case AlterTag:
            options.AlterTag = lumo::OptionState::On;
            break;
        case DoubleQuotation:
            options.DoubleQuotation = lumo::OptionState::On;
            break;
        case Quotation:
            options.Quotation = lumo::OptionState::On;
            break;
        case FileName:
            options.FileName = lumo::OptionState::On;
            break;
        case 'y':
            assumeYes = true;
            break;
        case 'h':
            std::fputs(kHelp, stdout);
            return kExitDone;
        case 'V':
            std::puts("lumoconv " LUMOCONV_VERSION);
            return kExitDone;
        default:
            return UsageError(nullptr); // getopt_long has said what is wrong
        }
    }
    if (direction == lumo::ConversionDirection::None) {
        return UsageError("请用 -d 选择转换方向（1 到 6）。");
    }
    if (optind >= argc) {
        return UsageError("没有给出要转换的文件。");
    }

    lumo::VectorFileList files(std::vector<lumo::AnsiText>(argv + optind, argv + argc));
    lumo::TerminalHost host(assumeYes, stdin, stdout, stderr);
    try {
        lumo::ConvertFileList(files, direction, options, host);
    } catch (const lumo::LumoError& e) {
        std::fprintf(stderr, "lumoconv: %s\n", e.what());
        return kExitFailed;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "lumoconv: Out of memory\n");
        return kExitFailed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumoconv: %s\n", e.what());
        return kExitFailed;
    }
    if (host.CouldNotAsk()) {
        return kExitUsage;
    }
    return host.Declined() ? kExitFailed : kExitDone;
}
