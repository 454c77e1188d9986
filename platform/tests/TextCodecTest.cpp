#include "platform/TextCodec.hpp"

#include <gtest/gtest.h>

#include <system_error>
#include <thread>
#include <vector>

using namespace vm::platform;

namespace {

const wchar_t R = 0xFFFD;

std::wstring w(std::initializer_list<unsigned> cps) {
    std::wstring s;
    for (unsigned cp : cps)
        s += static_cast<wchar_t>(cp);
    return s;
}

}  // namespace

TEST(TextCodec, Utf8AndUtf16RoundTripAllPlanes) {
    const std::wstring texts[] = {
        L"",
        std::wstring(L"nul\0inside", 10),
        L"Grüße, Ångström",
        L"日本語テキスト",
        w({0x1F600, 'x', 0x10000, 0x10FFFF, 0xFFFF, 0xE000}),
    };
    for (const auto& t : texts) {
        EXPECT_EQ(fromUtf8(toUtf8(t)), t);
        EXPECT_EQ(fromUtf16le(toUtf16le(t)), t);
    }
    EXPECT_EQ(toUtf8(w({0x1F600})), "\xF0\x9F\x98\x80");
    EXPECT_EQ(toUtf16le(w({'A', 0x1F600})), std::string("A\0\x3D\xD8\x00\xDE", 6));
}

TEST(TextCodec, Utf8MalformedInputBecomesReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"overlong slash", "\xC0\xAF", w({R, R})},
        {"overlong three-byte", "\xE0\x80\xAF", w({R, R, R})},
        {"encoded surrogate", "\xED\xA0\x80", w({R, R, R})},
        {"above U+10FFFF", "\xF4\x90\x80\x80", w({R, R, R, R})},
        {"truncated then ASCII",
         "\xE2\x82"
         "A",
         w({R, 'A'})},
        {"truncated at end", "ab\xF0\x9F\x98", w({'a', 'b', R})},
        {"lone continuation", "\x80x", w({R, 'x'})},
        {"never valid byte", "\xFF\xFE", w({R, R})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromUtf8(c.bytes), c.expected) << c.name;
}

TEST(TextCodec, UnencodableWideValuesBecomeReplacement) {
    // wchar_t can hold values no Unicode form can carry; they must not leak out as broken bytes.
    const std::wstring bad = w({'a', 0xD800, 0x110000, 0xDFFF, 'b'});
    EXPECT_EQ(fromUtf8(toUtf8(bad)), w({'a', R, R, R, 'b'}));
    EXPECT_EQ(fromUtf16le(toUtf16le(bad)), w({'a', R, R, R, 'b'}));
}

TEST(TextCodec, Utf16InvalidSurrogatesAndOddSize) {
    auto le = [](std::initializer_list<unsigned> units) {
        std::string s;
        for (unsigned u : units) {
            s += static_cast<char>(u & 0xFF);
            s += static_cast<char>(u >> 8);
        }
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"high at end", le({'a', 0xD83D}), w({'a', R})},
        {"high before ordinary", le({0xD83D, 'b'}), w({R, 'b'})},
        {"two highs then low", le({0xD83D, 0xD83D, 0xDE00}), w({R, 0x1F600})},
        {"lone low", le({0xDE00, 'c'}), w({R, 'c'})},
        {"reversed pair", le({0xDE00, 0xD83D}), w({R, R})},
        {"odd size keeps text", le({'x', 'y'}) + "z", w({'x', 'y', R})},
        {"single byte", "q", w({R})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromUtf16le(c.bytes), c.expected) << c.name;
}

TEST(TextCodec, CodePageConversion) {
    EXPECT_EQ(toCodePage(L"€ äöü"), "\x80 \xE4\xF6\xFC");
    EXPECT_EQ(fromCodePage("\x80 \xE4\xF6\xFC"), L"€ äöü");
    // Characters Windows-1252 cannot hold become '?', one per character, even outside the BMP.
    EXPECT_EQ(toCodePage(w({0x3A9, 'x', 0x1F600, 0xD800})), "?x??");
    // Bytes the code page leaves undefined.
    EXPECT_EQ(fromCodePage("a\x81"
                           "b"),
              w({'a', R, 'b'}));
    // Windows code page numbers name the same tables.
    EXPECT_EQ(toCodePage(L"ł", "1250"), "\xB3");
    EXPECT_EQ(fromCodePage("\xB3", "ISO-8859-2"), L"ł");
}

TEST(TextCodec, MultibyteAndStatefulCodePages) {
    EXPECT_EQ(fromCodePage(toCodePage(L"日本", "CP932"), "CP932"), L"日本");
    EXPECT_EQ(fromCodePage("a\x82", "CP932"), w({'a', R}));  // ends inside a character
    // The replacement inside a shifted run must come out as a real '?', not a shifted byte.
    const std::string jis = toCodePage(w({0x65E5, 0x1F600, 0x672C}), "ISO-2022-JP");
    EXPECT_EQ(fromCodePage(jis, "ISO-2022-JP"), L"日?本");
    EXPECT_EQ(jis.substr(jis.size() - 3), "\x1B(B");  // back to ASCII at the end
}

TEST(TextCodec, UnknownCodePageIsAnErrorAndDefaultIsSettable) {
    EXPECT_THROW(toCodePage(L"x", "NO-SUCH-PAGE"), std::system_error);
    EXPECT_THROW(fromCodePage("x", "NO-SUCH-PAGE"), std::system_error);

    ASSERT_EQ(defaultCodePage(), "WINDOWS-1252");
    EXPECT_THROW(setDefaultCodePage("NO-SUCH-PAGE"), std::system_error);
    EXPECT_THROW(setDefaultCodePage(""), std::system_error);
    EXPECT_EQ(defaultCodePage(), "WINDOWS-1252");

    setDefaultCodePage("ISO-8859-5");
    EXPECT_EQ(toCodePage(L"Ж"), "\xB6");
    EXPECT_EQ(fromCodePage("\xB6"), L"Ж");
    setDefaultCodePage("WINDOWS-1252");
    EXPECT_EQ(toCodePage(L"Ж"), "?");
}

TEST(TextCodec, ThreadsConvertConcurrently) {
    const std::wstring text = L"Größe 日本 ok";
    struct Page {
        const char* name;
        std::wstring expected;
    };
    const Page pages[] = {{"WINDOWS-1252", L"Größe ?? ok"}, {"CP932", L"Gr??e 日本 ok"}, {"UTF-8", text}};
    std::vector<int> failures(8, 0);
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < failures.size(); ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 500; ++i) {
                    const Page& p = pages[(t + i) % 3];
                    if (fromCodePage(toCodePage(text, p.name), p.name) != p.expected)
                        ++failures[t];
                }
            });
        }
    }
    for (int f : failures)
        EXPECT_EQ(f, 0);
}
