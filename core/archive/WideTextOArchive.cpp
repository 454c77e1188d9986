#include "core/archive/WideTextOArchive.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/core/uncaught_exceptions.hpp>

namespace vm::archive {

namespace {
[[noreturn]] void outputError(const char* what) {
    throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error, what);
}
}  // namespace

WideTextOArchive::WideTextOArchive(std::ostream& os, unsigned flags) : Base(flags), m_sb(os.rdbuf()) {
    if ((flags & boost::archive::no_header) == 0) {
        save(std::string(archiveSignature));
        putUnsigned(archiveLibraryVersion);
    }
}

WideTextOArchive::WideTextOArchive(std::wstring& text, unsigned flags) : Base(flags), m_text(&text) {
    if ((flags & boost::archive::no_header) == 0) {
        save(std::string(archiveSignature));
        putUnsigned(archiveLibraryVersion);
    }
}

WideTextOArchive::~WideTextOArchive() {
    if (boost::core::uncaught_exceptions() != 0)
        return;
    try {
        put(U'\n');
        if (m_sb != nullptr)
            m_sb->pubsync();
    } catch (...) {
        // A destructor must not throw; a failed final line break leaves a complete archive anyway.
    }
}

void WideTextOArchive::put(char32_t c) {
    if (m_text != nullptr) {
        m_text->push_back(static_cast<wchar_t>(c));
        return;
    }
    std::u16string units;
    appendUtf16(units, c);
    for (char16_t u : units) {
        const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        if (m_sb->sputn(bytes, 2) != 2)
            outputError("write failed");
    }
}

void WideTextOArchive::putAscii(const char* s) {
    for (; *s != '\0'; ++s)
        put(static_cast<unsigned char>(*s));
}

void WideTextOArchive::newtoken() {
    switch (m_delimiter) {
        case Delimiter::eol:
            put(U'\n');
            m_delimiter = Delimiter::space;
            break;
        case Delimiter::space:
            put(U' ');
            break;
        case Delimiter::none:
            m_delimiter = Delimiter::space;
            break;
    }
}

void WideTextOArchive::putSigned(long long v) {
    newtoken();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    putAscii(buf);
}

void WideTextOArchive::putUnsigned(unsigned long long v) {
    newtoken();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu", v);
    putAscii(buf);
}

void WideTextOArchive::putFloat(double v, int digits) {
    newtoken();
    if (std::isnan(v)) {
        putAscii("nan");
        return;
    }
    if (std::isinf(v)) {
        putAscii(v < 0 ? "-inf" : "inf");
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits, v);
    // The stored form has at least three exponent digits: "e+01" becomes "e+001".
    char* e = std::strchr(buf, 'e');
    if (e != nullptr && std::strlen(e + 2) < 3) {
        const std::string exp(e + 2);
        std::snprintf(e + 2, sizeof buf - static_cast<std::size_t>(e + 2 - buf), "%03d", std::stoi(exp));
    }
    putAscii(buf);
}

void WideTextOArchive::save_override(const boost::archive::class_name_type& t) {
    save(std::string(static_cast<const char*>(t)));
}

void WideTextOArchive::save_override(const boost::archive::object_id_type& t) {
    m_delimiter = Delimiter::eol;
    putUnsigned(std::uint32_t(t));
}

void WideTextOArchive::save(const std::string& s) {
    putUnsigned(s.size());
    newtoken();
    for (char c : s)
        put(static_cast<unsigned char>(c));
}

void WideTextOArchive::save(const std::wstring& s) {
    putUnsigned(utf16Length(s));
    newtoken();
    for (wchar_t c : s)
        put(static_cast<char32_t>(c));
}

}  // namespace vm::archive

namespace boost::archive::detail {
template class archive_serializer_map<vm::archive::WideTextOArchive>;
}
