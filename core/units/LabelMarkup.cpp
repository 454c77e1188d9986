#include "core/units/LabelMarkup.hpp"

#include <array>
#include <optional>

namespace {

enum class Style { plain, symbol, numerator, denominator, superscript, subscript, averagedT };

constexpr wchar_t degreeSign = L'\u00B0';
constexpr wchar_t averagedTSign = L'\u20B8';

struct Symbol {
    std::wstring_view name;
    wchar_t stored;  // the character the plot engine draws; the plain form is derived from it
};

constexpr std::array<Symbol, 19> symbols{{
    {L"alpha", L'a'},
    {L"beta", L'b'},
    {L"gamma", L'g'},
    {L"delta", L'd'},
    {L"Delta", L'D'},
    {L"phi", L'f'},
    {L"Phi", L'F'},
    {L"lambda", L'l'},
    {L"mu", L'm'},
    {L"omega", L'w'},
    {L"Omega", L'W'},
    {L"pi", L'p'},
    {L"xi", L'x'},
    {L"sigma", L's'},
    {L"deg", degreeSign},
    {L"under", L'\u00AF'},
    {L"ovl", L'\u00AD'},
    {L"ok", L'\u2714'},
    {L"averT", averagedTSign},
}};

std::optional<wchar_t> symbolFor(const std::wstring& name) {
    for (const Symbol& s : symbols) {
        if (s.name == name) {
            return s.stored;
        }
    }
    return std::nullopt;
}

// Reads the text one character at a time with a one-character look-ahead and put-back.
class Reader {
public:
    explicit Reader(std::wstring_view text) : text_(text) {}
    std::optional<wchar_t> get() {
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        return text_[pos_++];
    }
    std::optional<wchar_t> peek() const {
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        return text_[pos_];
    }
    void unget() { --pos_; }

private:
    std::wstring_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool LabelMarkup::hasMarkup(std::wstring_view text) {
    return text.find_first_of(L"#_") != std::wstring_view::npos ||
           text.find(L"^{") != std::wstring_view::npos;
}

std::wstring LabelMarkup::plainText(std::wstring_view text) {
    std::wstring plain;
    std::wstring current;  // the run being collected
    Style style = Style::plain;
    // Brace depth of an open numerator: -1 when none is open, 1 right after "#frac".
    int fraction = -1;
    Reader in(text);

    for (;;) {
        const std::optional<wchar_t> c = in.get();
        if (c && fraction > 0) {
            if (*c == L'{') {
                ++fraction;
            } else if (*c == L'}') {
                --fraction;
            }
        }
        const bool oneCharRun = style == Style::symbol || style == Style::averagedT;
        if (!c || *c == L'^' || *c == L'_' || *c == L'#' || *c == L'}' || oneCharRun) {
            // A degree sign keeps its run whole like a plain run ("m" never starts with it).
            if (!oneCharRun || (!current.empty() && current.front() == degreeSign)) {
                plain += current;
            } else if (current == L"m") {
                plain += L'u';  // micro
            } else if (!current.empty() && current.front() == averagedTSign) {
                plain += L'T';
            }
            current.clear();
            if (fraction != 0) {
                style = Style::plain;
            } else {  // the numerator just closed
                plain += L'/';
                style = Style::denominator;
                fraction = -1;
            }
        }
        if (!c) {
            break;
        }
        if (*c == L'^' && in.peek() == L'{') {
            in.get();
            plain += L'^';
            if (fraction > 0) {
                ++fraction;
            }
            style = Style::superscript;
            continue;
        }
        if (*c == L'_' && in.peek() == L'{') {
            style = Style::subscript;  // its '{' is dropped by the next round
            continue;
        }
        if (*c != L'#') {
            if (*c != L'{' && *c != L'}') {
                current += *c;
            }
            continue;
        }

        // '#': a symbol, "#frac", "##" for a literal '#', or an unknown name kept as text.
        std::optional<wchar_t> n = in.get();
        while (n && *n != L' ' && *n != L'{') {
            if (*n == L'#' && !current.empty()) {
                in.unget();
                break;
            }
            current += *n;
            if (current == L"frac") {
                style = Style::numerator;
                fraction = 1;
                current.clear();
                n = in.get();  // the expected '{'
                break;
            }
            if (const std::optional<wchar_t> stored = symbolFor(current)) {
                style = current == L"averT" ? Style::averagedT : Style::symbol;
                current.assign(1, *stored);
                break;
            }
            n = in.get();
        }
        if (n == L' ') {
            current += L' ';
        }
        if (fraction < 1 && style != Style::symbol && style != Style::averagedT) {
            style = Style::plain;
        }
    }
    return plain;
}
