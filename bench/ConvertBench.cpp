// Speed of the six conversions on a few megabytes of mixed Chinese and ASCII text, against the stepwise
// reference conversions and a plain copy. Figures are bytes of input per second.
#include "convert/CodePages.h"
#include "convert/Conversions.h"
#include "convert/Stepwise.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace lumo {
namespace {

constexpr std::size_t kTextSize = 4 * 1024 * 1024;

// Simplified-Chinese text in code page 936 that looks like prose: the 3755 common characters of
// GB2312 (level one), drawn with a Zipf-like frequency, in clauses closed by Chinese punctuation, with
// some ASCII words and numbers, and CR LF line breaks.
std::string MakeGb2312Text() {
    CodePageConverter cp936(CodePage::Cp936);
    std::vector<std::string> common;
    for (unsigned lead = 0xB0; lead <= 0xD7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            if (cp936.IsCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)) &&
                !(lead == 0xD7 && trail > 0xF9)) {
                common.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    std::mt19937 random(2026);
    std::shuffle(common.begin(), common.end(), random); // the frequency order is not the code order
    std::vector<double> weights;
    for (std::size_t i = 0; i < common.size(); ++i) {
        weights.push_back(1.0 / static_cast<double>(i + 1));
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> clauseLength(3, 18);
    std::uniform_int_distribution<int> percent(0, 99);
    const std::vector<std::string> punctuation = {cp936.Encode(u"，"), cp936.Encode(u"。"), cp936.Encode(u"、"),
                                                  cp936.Encode(u"：")};
    const std::vector<std::string> words = {"Linux", "HTML", "2026", "UTF-8", "GB2312", "www.example.com", "3.14"};

    std::string text;
    std::size_t lineLength = 0;
    while (text.size() < kTextSize) {
        const int n = clauseLength(random);
        for (int i = 0; i < n; ++i) {
            text += common[pick(random)];
        }
        if (percent(random) < 15) {
            text += ' ' + words[static_cast<std::size_t>(percent(random)) % words.size()] + ' ';
        }
        text += punctuation[static_cast<std::size_t>(percent(random)) % punctuation.size()];
        lineLength += static_cast<std::size_t>(n);
        if (lineLength > 35) {
            text += "\r\n";
            lineLength = 0;
        }
    }
    return text;
}

const std::string& SourceText(ConversionDirection direction) {
    static const std::string gb2312 = MakeGb2312Text();
    static const std::string gbk = Gb2312ToGbk(gb2312);
    static const std::string big5 = Gb2312ToBig5(gb2312);
    switch (direction) {
    case ConversionDirection::Big5ToGb2312:
    case ConversionDirection::Big5ToGbk:
        return big5;
    case ConversionDirection::GbkToGb2312:
    case ConversionDirection::GbkToBig5:
        return gbk;
    default:
        return gb2312;
    }
}

void BM_Convert(benchmark::State& state) {
    const auto direction = DirectionFromCode(state.range(0));
    const std::string& text = SourceText(direction);
    PrepareConversion(direction);
    for (auto _ : state) {
        AnsiText out = ConvertText(direction, text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// As a streaming caller works: 1 MiB pieces into one reused output buffer.
void BM_Stream(benchmark::State& state) {
    const auto direction = DirectionFromCode(state.range(0));
    const std::string& text = SourceText(direction);
    constexpr std::size_t kPiece = 1024 * 1024;
    std::string out;
    out.reserve(2 * kPiece + 64 * 1024);
    for (auto _ : state) {
        StreamConverter stream(direction);
        for (std::size_t pos = 0; pos < text.size(); pos += kPiece) {
            out.clear();
            stream.Feed(std::string_view(text).substr(pos, kPiece), out);
            benchmark::DoNotOptimize(out.data());
        }
        stream.Finish(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_Stepwise(benchmark::State& state) {
    const auto direction = DirectionFromCode(state.range(0));
    const std::string& text = SourceText(direction);
    StepwiseConverter stepwise;
    for (auto _ : state) {
        AnsiText out = stepwise.Convert(direction, text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The floor: a copy of the text into a new string.
void BM_Copy(benchmark::State& state) {
    const std::string& text = SourceText(ConversionDirection::Gb2312ToBig5);
    for (auto _ : state) {
        std::string out(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Directions(benchmark::internal::Benchmark* b) {
    b->ArgName("direction");
    for (int code = 1; code <= 6; ++code) {
        b->Arg(code);
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)->Apply(Directions);
BENCHMARK(BM_Stream)->Apply(Directions);
BENCHMARK(BM_Stepwise)->Apply(Directions);

} // namespace
} // namespace lumo
