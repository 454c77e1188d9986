#include "core/base/StringCodec.hpp"

#include "core/base/ResString.hpp"

const std::wstring& string_codec::appendThenText(std::wstring_view s, int number) {
    append(s);
    return appendText(number);
}

const std::wstring& string_codec::appendTextThen(int number, std::wstring_view s) {
    appendText(number);
    return append(s);
}

const std::wstring& string_codec::append(std::wstring_view s) {
    m_text.append(s);
    return m_text;
}

const std::wstring& string_codec::appendChar(wchar_t c) {
    m_text.push_back(c);
    return m_text;
}

std::unique_ptr<string_codec> transparent_string_codec::clone() const {
    return std::make_unique<transparent_string_codec>();
}

const std::wstring& transparent_string_codec::appendText(int number) {
    if (number >= 0)
        m_text += LoadResString(static_cast<unsigned>(number));
    return m_text;
}
