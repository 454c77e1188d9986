#pragma once
// Encoded tag texts: texts that show in the user's language. An encoded text is the prefix "trp!"
// followed by literal characters, '#' doubled for a literal '#', and string-table references "#n#";
// its display text puts the string-table text in place of each reference. Any other text is plain and
// is its own display text.
//
// tags_codec is the text builder that writes this form: handed to the naming operations in place of
// a transparent codec, it produces the stored text instead of the display text.

#include <memory>
#include <string>
#include <string_view>

#include "core/base/StringCodec.hpp"

namespace trp {

class tags_codec : public string_codec {
public:
    tags_codec();

    // Starts a new text: only the prefix.
    void reset();
    // True for the bare prefix and, for a plain text, for the empty text.
    bool isEmptyText(std::wstring_view s) const override;
    bool isEmpty() const override { return isEmptyText(m_text); }
    // A new builder holding only the prefix.
    std::unique_ptr<string_codec> clone() const override;
    bool isTagMode() const override { return true; }
    // "#n#" for n >= 0; nothing for a negative n.
    const std::wstring& appendText(int number) override;
    // An encoded text is spliced in without its prefix and unescaped; any other text with '#' doubled.
    const std::wstring& append(std::wstring_view s) override;
    const std::wstring& appendChar(wchar_t c) override;

    // s unchanged when it is encoded or holds no '#', else with every '#' doubled.
    static std::wstring escape(std::wstring_view s);
};

const std::wstring& tag_prefix();
bool is_encoded_tag(std::wstring_view text);

// The reference to string n, then the text: the usual form of a value; with an empty text, the name
// of a category named by string n; with n = -1 the encoded text alone.
std::wstring encode_tag(int n, std::wstring_view text);
// The text, then the reference to string n.
std::wstring encode_text_and_id(std::wstring_view text, int n);
std::wstring encode_texts(std::wstring_view first, std::wstring_view second);

// The display text. A reference whose number cannot be read leaves the whole input as it stands; a
// number without a string-table entry shows as nothing; a reference left open at the end is dropped.
std::wstring decode_tag(std::wstring_view text);

// The first reference of an encoded text; `last` tells whether no further '#' follows it.
bool parse_tag_id(std::wstring_view text, int& n, bool& last);
// The first two references.
bool parse_tag_ids(std::wstring_view text, int& first, int& second, bool& last);

}  // namespace trp
