#include "core/base/ExceptionText.hpp"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "core/base/CommException.hpp"
#include "core/base/FrameworkException.hpp"
#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/base/SetupFileDataException.hpp"
#include "core/base/TrpException.hpp"
#include "core/base/UserFileParserException.hpp"
#include "core/base/UserServices.hpp"
#include "core/base/WaveFileParserException.hpp"
#include "platform/TextCodec.hpp"

namespace {

constexpr unsigned unknownExceptionText = 3034;
constexpr unsigned stoppedByUserText = 1042;

std::wstring whatText(const std::exception& e) {
    const char* what = e.what();
    return what ? vm::platform::fromUtf8(what) : std::wstring();
}

// printf's "%.8x" / "%.8X" of a 32-bit value.
std::wstring hex8(int value, bool upper) {
    wchar_t buf[16];
    std::swprintf(buf, std::size(buf), upper ? L"%08X" : L"%08x", static_cast<unsigned>(value));
    return buf;
}

// A number in hundredths as "%.2f" would write it, without going through floating point.
std::wstring hundredths(int value) {
    const long long v = value;
    const long long a = std::llabs(v);
    wchar_t buf[32];
    std::swprintf(buf, std::size(buf), L"%s%lld.%02lld", v < 0 ? "-" : "", a / 100, a % 100);
    return buf;
}

// Looks `code` up in a table of (code, text number) pairs; 0 when absent.
template <std::size_t N>
unsigned textOf(const unsigned (&table)[N][2], int code) {
    for (const auto& row : table) {
        if (code >= 0 && row[0] == static_cast<unsigned>(code)) {
            return row[1];
        }
    }
    return 0;
}

constexpr unsigned commTexts[][2] = {
    {0, 1002},  {1, 1000},  {2, 1003},  {3, 1008},  {4, 1006},  {5, 1081},  {6, 1168},
    {7, 1010},  {8, 1121},  {9, 4127},  {10, 1014}, {11, 1016}, {13, 1074}, {14, 1123},
    {15, 1159}, {19, 1177}, {20, 1179}, {21, 1180}, {22, 1220}, {23, 1223}, {24, 3966},
    {25, 3967}, {26, 3969}, {27, 3968}, {28, 4026}, {29, 4013}, {30, 4106}, {31, 4147},
    {32, 4148}, {33, 4149}, {34, 4150}, {35, 6028}, {36, 1269}, {37, 1270}, {38, 9021},
};

constexpr unsigned projectTexts[][2] = {
    {1, 1240}, {2, 1242},  {3, 5472},  {4, 1244},  {5, 1246},  {6, 1248},  {7, 1252}, {8, 1254},
    {9, 1256}, {10, 2841}, {11, 2843}, {12, 2844}, {13, 2930}, {14, 4316}, {15, 937},
};

constexpr unsigned userFileTexts[][2] = {
    {1, 1240}, {2, 1242}, {3, 5472}, {4, 1244}, {5, 1246}, {6, 2843}, {7, 3207},
};

constexpr unsigned tagQueryTexts[][2] = {
    {1, 2932}, {2, 2933}, {3, 2934}, {4, 2935}, {5, 2936}, {6, 2937}, {7, 2938}, {8, 2939},
};

constexpr unsigned setupFileTexts[][2] = {
    {1, 3748}, {2, 1174}, {3, 1018}, {4, 3945}, {5, 3946},
};

constexpr unsigned waveFileTexts[][2] = {
    {0, 3841}, {1, 3842}, {2, 3843}, {4, 3845}, {5, stoppedByUserText},
};

template <std::size_t N>
std::wstring tableTextOr(const unsigned (&table)[N][2], int code, unsigned fallback) {
    const unsigned id = textOf(table, code);
    return LoadResString(id ? id : fallback);
}

std::wstring commText(const CommException& e) {
    const unsigned id = textOf(commTexts, e.code());
    std::wstring text = id ? LoadResString(id) : whatText(e);
    // 42 and 44 carry a system number that says nothing to the user.
    if (e.systemError() != 0 && e.code() != 42 && e.code() != 44) {
        std::wstring suffix = L"\n" + GetSystemErrorText(static_cast<std::uint32_t>(e.systemError())) +
                              L"(0x" + hex8(e.systemError(), true) + L")";
        if (suffix.size() > 255) {
            suffix.resize(255);
        }
        text += suffix;
    }
    return text;
}

std::wstring parserText(const ParserException& e) {
    switch (e.code()) {
        case 0: {
            std::wstring what = whatText(e);
            return what.empty() ? LoadResString(unknownExceptionText) : what;
        }
        case 1:
            return FormatArgs(1025, L"");
        case 2:
            return LoadResString(1118);
        case 3:
            return LoadResString(1016);
        case 4:
            return LoadResString(1023);
        case 5:
            return LoadResString(stoppedByUserText);
        default:
            return whatText(e);
    }
}

std::wstring fileFormatText(const InvalidFileFormatException& e) {
    std::wstring text = LoadResString(1018);
    switch (e.kind()) {
        case 1: {
            wchar_t id[16];
            std::swprintf(id, std::size(id), L"0x%X", static_cast<unsigned>(e.recordId()));
            return text + L"\n" +
                   FormatArgs(1206, id, std::to_wstring(e.length()), std::to_wstring(e.expectedLength()));
        }
        case 2:
            return text + L"\n" + LoadResString(1208);
        case 3:
            return text + L"\n" + LoadResString(1210);
        case 4:
            return text + L"\n" + LoadResString(1212);
        case 5:
            return text + L"\n" + LoadResString(1214);
        default:
            return text;
    }
}

template <class T>
const T* exactly(const std::exception& e) {
    return typeid(e) == typeid(T) ? static_cast<const T*>(&e) : nullptr;
}

}  // namespace

std::wstring exceptionText(const std::exception& e) {
    if (const auto* x = exactly<std::system_error>(e)) {
        // The error's own category knows its message (errno texts here, not Windows numbers).
        const std::string message = x->code().message();
        return vm::platform::fromUtf8(message);
    }
    if (const auto* x = exactly<CommException>(e)) {
        return commText(*x);
    }
    if (exactly<CommBreakException>(e)) {
        return LoadResString(stoppedByUserText);
    }
    if (const auto* x = exactly<ParserException>(e)) {
        return parserText(*x);
    }
    if (exactly<UnsupportedFileTypeException>(e)) {
        return LoadResString(1046);
    }
    if (const auto* x = exactly<InvalidFileFormatException>(e)) {
        return fileFormatText(*x);
    }
    if (const auto* x = exactly<UnsupportedInstrumentException>(e)) {
        return FormatArgs(1020, std::to_wstring(x->model()));
    }
    if (const auto* x = exactly<UnsupportedFilesysverException>(e)) {
        return FormatArgs(1030, std::to_wstring(x->model()) + L" (" + std::to_wstring(x->variant()) + L")",
                          hundredths(x->minVersion()), hundredths(x->fileVersion()));
    }
    if (exactly<UnsupportedSetupFileException>(e)) {
        return LoadResString(5873);
    }
    if (const auto* x = exactly<TempDataException>(e)) {
        return FormatArgs(1083, L"0x" + hex8(x->systemError(), false),
                          GetSystemErrorText(static_cast<std::uint32_t>(x->systemError())));
    }
    if (exactly<MissingResultsException>(e)) {
        return LoadResString(1086);
    }
    if (exactly<MultiFileNotAllowedException>(e)) {
        return LoadResString(1250);
    }
    if (const auto* x = exactly<SetupFileDataException>(e)) {
        if (x->code() == 0) {
            return FormatArgs(1025, L"");
        }
        const unsigned id = textOf(setupFileTexts, x->code());
        return id ? LoadResString(id) : whatText(e);
    }
    if (const auto* x = exactly<WaveFileParserException>(e)) {
        if (x->code() == 3) {
            return FormatArgs(3844, std::to_wstring(x->channel()));
        }
        return tableTextOr(waveFileTexts, x->code(), unknownExceptionText);
    }
    if (const auto* x = exactly<trp::trp_exception>(e)) {
        return tableTextOr(projectTexts, x->code(), unknownExceptionText);
    }
    if (const auto* x = exactly<trp::trp_filesystem_exception>(e)) {
        return vm::platform::fromUtf8(x->error().message()) + L" (" + hex8(x->error().value(), false) + L")";
    }
    if (exactly<trp::trp_unsupported_class_version_exception>(e)) {
        return FormatArgs(4280, whatText(e));
    }
    if (const auto* x = exactly<trp::tag_query_parser_exception>(e)) {
        return tableTextOr(tagQueryTexts, x->code(), unknownExceptionText);
    }
    if (const auto* x = exactly<UserFileParserException>(e)) {
        return tableTextOr(userFileTexts, x->code(), unknownExceptionText);
    }
    return FormatArgs(1125, whatText(e));
}

void reportException(const std::exception& e) {
    MessageOptions options;
    options.icon = MessageIcon::error;
    showMessage(exceptionText(e), options);
}

std::wstring mfcExceptionText(const FrameworkException* e) {
    std::wstring message;
    if (e == nullptr || !e->getErrorMessage(message)) {
        return {};
    }
    return message;
}

void reportMfcException(const FrameworkException* e) {
    MessageOptions options;
    options.icon = MessageIcon::error;
    showMessage(mfcExceptionText(e), options);
}
