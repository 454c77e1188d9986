#include "core/archive/WideTextIArchive.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>

namespace vm::archive {

using boost::archive::archive_exception;

namespace {
constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t maxTokenLength = 64;

std::uint64_t streamBytesLeft(std::streambuf& sb) {
    const auto cur = sb.pubseekoff(0, std::ios::cur, std::ios::in);
    if (cur == std::streampos(-1))
        return unlimited;
    const auto end = sb.pubseekoff(0, std::ios::end, std::ios::in);
    sb.pubseekpos(cur, std::ios::in);
    if (end == std::streampos(-1) || end < cur)
        return unlimited;
    return static_cast<std::uint64_t>(end - cur);
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\r' || c == U'\t';
}
}  // namespace

void WideTextIArchive::fail(archive_exception::exception_code code, const char* what) {
    throw archive_exception(code, what);
}

WideTextIArchive::WideTextIArchive(std::istream& is, unsigned flags)
    : Base(flags), m_sb(is.rdbuf()), m_bytesLeft(streamBytesLeft(*is.rdbuf())) {
    if ((flags & boost::archive::no_header) == 0)
        readHeader();
}

WideTextIArchive::WideTextIArchive(std::wstring_view text, unsigned flags) : Base(flags), m_text(text) {
    if ((flags & boost::archive::no_header) == 0)
        readHeader();
}

void WideTextIArchive::readHeader() {
    std::string sig;
    try {
        load(sig);
    } catch (const archive_exception&) {
        fail(archive_exception::invalid_signature, nullptr);
    }
    if (sig != archiveSignature)
        fail(archive_exception::invalid_signature, nullptr);
    const auto v = getUnsigned(std::numeric_limits<std::uint16_t>::max());
    if (v > archiveLibraryVersion)
        fail(archive_exception::unsupported_version, nullptr);
    set_library_version(boost::serialization::library_version_type(static_cast<unsigned>(v)));
}

bool WideTextIArchive::next(char32_t& c, unsigned& units) {
    if (m_havePushed) {
        m_havePushed = false;
        c = m_pushed;
        units = m_pushedUnits;
        return true;
    }
    if (m_sb == nullptr) {
        if (m_pos >= m_text.size())
            return false;
        c = static_cast<char32_t>(m_text[m_pos++]);
        units = c > 0xFFFF ? 2 : 1;
        return true;
    }
    if (!nextUnit(c))
        return false;
    units = 1;
    if (c >= 0xD800 && c < 0xDC00) {
        // Join a surrogate pair; a lone high surrogate stays as it is and the unit after it is read
        // on its own.
        char32_t low;
        if (nextUnit(low)) {
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                units = 2;
            } else {
                m_haveUnit = true;
                m_unit = low;
            }
        }
    }
    return true;
}

bool WideTextIArchive::nextUnit(char32_t& u) {
    if (m_haveUnit) {
        m_haveUnit = false;
        u = m_unit;
        return true;
    }
    if (m_bytesLeft < 2)
        return false;
    char b[2];
    if (m_sb->sgetn(b, 2) != 2) {
        m_bytesLeft = 0;
        return false;
    }
    if (m_bytesLeft != unlimited)
        m_bytesLeft -= 2;
    u = static_cast<unsigned char>(b[0]) | (static_cast<char32_t>(static_cast<unsigned char>(b[1])) << 8);
    return true;
}

bool WideTextIArchive::atEnd() {
    char32_t c;
    unsigned units;
    do {
        if (!next(c, units))
            return true;
    } while (isBlank(c));
    m_havePushed = true;
    m_pushed = c;
    m_pushedUnits = units;
    return false;
}

std::uint64_t WideTextIArchive::unitsLeft() const {
    const std::uint64_t pushed = (m_havePushed ? m_pushedUnits : 0) + (m_haveUnit ? 1 : 0);
    if (m_sb == nullptr) {
        // Each character takes one or two units.
        return pushed + 2 * static_cast<std::uint64_t>(m_text.size() - m_pos);
    }
    return m_bytesLeft == unlimited ? unlimited : pushed + m_bytesLeft / 2;
}

std::string WideTextIArchive::token() {
    char32_t c;
    unsigned units;
    do {
        if (!next(c, units))
            fail(archive_exception::input_stream_error, "unexpected end of archive");
    } while (isBlank(c));
    std::string t;
    for (;;) {
        if (c > 0x7F || t.size() >= maxTokenLength)
            fail(archive_exception::input_stream_error, "malformed number");
        t.push_back(static_cast<char>(c));
        if (!next(c, units))
            break;
        if (isBlank(c)) {
            m_havePushed = true;
            m_pushed = c;
            m_pushedUnits = units;
            break;
        }
    }
    return t;
}

long long WideTextIArchive::getSigned(long long lo, long long hi) {
    const std::string t = token();
    long long v = 0;
    const char* first = t.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || v < lo || v > hi)
        fail(archive_exception::input_stream_error, "malformed or out-of-range number");
    return v;
}

unsigned long long WideTextIArchive::getUnsigned(unsigned long long hi) {
    const std::string t = token();
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || v > hi)
        fail(archive_exception::input_stream_error, "malformed or out-of-range number");
    return v;
}

double WideTextIArchive::getDouble() {
    const std::string t = token();
    const bool neg = !t.empty() && t[0] == '-';
    const std::string_view body = std::string_view(t).substr(neg || (!t.empty() && t[0] == '+') ? 1 : 0);
    // Non-finite values in either runtime's spelling.
    if (body == "nan" || body.starts_with("1.#QNAN") || body.starts_with("1.#IND") ||
        body.starts_with("1.#SNAN"))
        return std::nan("");
    if (body == "inf" || body.starts_with("1.#INF"))
        return neg ? -HUGE_VAL : HUGE_VAL;
    double v = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec != std::errc() || end != body.data() + body.size())
        fail(archive_exception::input_stream_error, "malformed number");
    return neg ? -v : v;
}

std::size_t WideTextIArchive::getCount() {
    const auto n = getUnsigned(std::numeric_limits<std::uint32_t>::max());
    if (n > unitsLeft() || n > maxStoredCount)
        fail(archive_exception::input_stream_error, "stored count exceeds the data left");
    return static_cast<std::size_t>(n);
}

void WideTextIArchive::load_override(boost::serialization::collection_size_type& t) {
    t = boost::serialization::collection_size_type(getCount());
}

void WideTextIArchive::load_override(boost::archive::class_name_type& t) {
    std::string name;
    load(name);
    if (name.size() > maxClassNameLength)
        fail(archive_exception::invalid_class_name, nullptr);
    std::memcpy(static_cast<char*>(t), name.c_str(), name.size() + 1);
}

void WideTextIArchive::load(std::string& s) {
    const std::size_t n = getCount();
    char32_t c;
    unsigned units;
    if (!next(c, units))  // the blank after the count
        fail(archive_exception::input_stream_error, "unexpected end of archive");
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (!next(c, units))
            fail(archive_exception::input_stream_error, "unexpected end of archive");
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    s = std::move(out);
}

void WideTextIArchive::load(std::wstring& s) {
    loadStringCharacters(s, getCount());
}

void WideTextIArchive::loadStringCharacters(std::wstring& s, std::size_t n) {
    if (n > unitsLeft() || n > maxStoredCount)
        fail(archive_exception::input_stream_error, "stored count exceeds the data left");
    char32_t c;
    unsigned units;
    if (!next(c, units))  // the blank after the count
        fail(archive_exception::input_stream_error, "unexpected end of archive");
    std::wstring out;
    out.reserve(n);
    std::size_t got = 0;
    while (got < n) {
        if (!next(c, units))
            fail(archive_exception::input_stream_error, "unexpected end of archive");
        if (got + units > n)
            fail(archive_exception::input_stream_error, "string length ends inside a character");
        out.push_back(static_cast<wchar_t>(c));
        got += units;
    }
    s = std::move(out);
}

}  // namespace vm::archive

namespace boost::archive::detail {
template class archive_serializer_map<vm::archive::WideTextIArchive>;
}
