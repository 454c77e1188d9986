#pragma once
// Text codecs: one wide text built up piece by piece. Names, descriptions and duration texts are written
// through a codec so that one formatter serves plain display texts (transparent_string_codec, texts of
// string numbers put in at once) and tagged texts (the project's tag codec, string numbers kept as tags).

#include <memory>
#include <string>
#include <string_view>

class string_codec {
public:
    virtual ~string_codec() = default;

    // The accumulated text.
    virtual const std::wstring& text() const { return m_text; }
    const wchar_t* c_str() const { return text().c_str(); }
    virtual bool isEmptyText(std::wstring_view s) const { return s.empty(); }
    virtual bool isEmpty() const { return m_text.empty(); }
    // A new, empty codec of the same kind.
    virtual std::unique_ptr<string_codec> clone() const = 0;
    virtual bool isTagMode() const = 0;

    // The text, then the string-table text of the number.
    virtual const std::wstring& appendThenText(std::wstring_view s, int number);
    // The string-table text of the number, then the text.
    virtual const std::wstring& appendTextThen(int number, std::wstring_view s);
    // The string-table text of the number; nothing for a negative number.
    virtual const std::wstring& appendText(int number) = 0;
    // Nothing for an empty text.
    virtual const std::wstring& append(std::wstring_view s);
    virtual const std::wstring& appendChar(wchar_t c);

protected:
    std::wstring m_text;
};

// Writes texts unchanged and string numbers as their texts.
class transparent_string_codec : public string_codec {
public:
    std::unique_ptr<string_codec> clone() const override;
    bool isTagMode() const override { return false; }
    const std::wstring& appendText(int number) override;
};
