#pragma once
// Hand-made fixtures of the stored forms: a fixture is written item by item, as the record tables
// give the members, and rendered as the binary archive or as the wide-text archive. The builder keeps
// the archive's own bookkeeping the way the stored form defines it: a class's information (tracking
// flag and class version) goes before its first object only, classes are numbered in the order they
// are first met (by an object or by a pointer), and tracked objects are numbered in the order they
// are written.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace trp::test {

class StoredForm {
public:
    StoredForm& header() {
        m_items.push_back(Header{});
        return *this;
    }
    StoredForm& u8(std::uint8_t v) { return put(Int{v, 1, false}); }
    StoredForm& boolean(bool v) { return u8(v ? 1 : 0); }
    StoredForm& i16(std::int16_t v) { return put(Int{v, 2, true}); }
    StoredForm& u16(std::uint16_t v) { return put(Int{v, 2, false}); }
    StoredForm& i32(std::int32_t v) { return put(Int{v, 4, true}); }
    StoredForm& u32(std::uint32_t v) { return put(Int{v, 4, false}); }
    StoredForm& i64(std::int64_t v) { return put(Int{v, 8, true}); }
    StoredForm& f64(double v) { return put(Real{v}); }
    // A wide string: its count of UTF-16 code units, then the units.
    StoredForm& str(const std::u16string& s) { return put(Text{s}); }
    // Collections: count, item version.
    StoredForm& collection(std::uint32_t count, std::uint32_t itemVersion = 0) {
        return u32(count).u32(itemVersion);
    }

    // The preamble of an object saved by value: the class information before the first object of the
    // class, and for a tracked class the object's number.
    StoredForm& object(const std::string& cls, std::uint32_t version, bool tracked = false) {
        Class& c = registerClass(cls);
        if (!c.initialized) {
            c.initialized = true;
            u8(tracked ? 1 : 0).u32(version);
        }
        if (tracked)
            u32(m_nextObject++);
        return *this;
    }
    // An object of a class stored without class information (a collection of a primitive type): the
    // class is numbered all the same.
    StoredForm& plainObject(const std::string& cls) {
        registerClass(cls);
        return *this;
    }
    // A null pointer: the class is registered all the same.
    StoredForm& nullPointer(const std::string& cls) {
        registerClass(cls);
        return i16(-1);
    }
    // A pointer to a new object: the class number (with the class information the first time), then
    // the object's number. Answers the object's number through `number`.
    StoredForm& newPointer(const std::string& cls, std::uint32_t version, std::uint32_t* number = nullptr) {
        Class& c = registerClass(cls);
        i16(static_cast<std::int16_t>(c.id));
        if (!c.initialized) {
            c.initialized = true;
            u8(1).u32(version);
        }
        if (number != nullptr)
            *number = m_nextObject;
        return u32(m_nextObject++);
    }
    // A pointer to an object written before.
    StoredForm& pointerTo(const std::string& cls, std::uint32_t number) {
        return i16(static_cast<std::int16_t>(registerClass(cls).id)).u32(number);
    }
    std::uint32_t nextObject() const { return m_nextObject; }

    std::string binary() const;
    // The wide-text form with the given library version.
    std::wstring text(unsigned libraryVersion = 20) const;

private:
    struct Header {};
    struct Int {
        std::int64_t v;
        int width;
        bool isSigned;
    };
    struct Real {
        double v;
    };
    struct Text {
        std::u16string s;
    };
    using Item = std::variant<Header, Int, Real, Text>;
    struct Class {
        int id;
        bool initialized;
    };

    StoredForm& put(Item item) {
        m_items.push_back(std::move(item));
        return *this;
    }
    Class& registerClass(const std::string& cls) {
        auto it = m_classes.find(cls);
        if (it == m_classes.end())
            it = m_classes.emplace(cls, Class{static_cast<int>(m_classes.size()), false}).first;
        return it->second;
    }

    std::vector<Item> m_items;
    std::map<std::string, Class> m_classes;
    std::uint32_t m_nextObject = 0;
};

inline std::string StoredForm::binary() const {
    std::string out;
    auto raw = [&](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    for (const Item& item : m_items) {
        if (std::holds_alternative<Header>(item)) {
            const std::string sig = "serialization::archive";
            const std::uint32_t len = static_cast<std::uint32_t>(sig.size());
            raw(&len, 4);
            out += sig;
            const std::uint16_t lib = 20;
            raw(&lib, 2);
            out += std::string("\x04\x04\x04\x08", 4);
            const std::int32_t one = 1;
            raw(&one, 4);
        } else if (const auto* i = std::get_if<Int>(&item)) {
            raw(&i->v, static_cast<std::size_t>(i->width));  // little-endian host
        } else if (const auto* r = std::get_if<Real>(&item)) {
            raw(&r->v, 8);
        } else if (const auto* t = std::get_if<Text>(&item)) {
            const std::uint32_t n = static_cast<std::uint32_t>(t->s.size());
            raw(&n, 4);
            for (char16_t c : t->s)
                raw(&c, 2);
        }
    }
    return out;
}

inline std::wstring StoredForm::text(unsigned libraryVersion) const {
    std::wstring out;
    auto token = [&](const std::string& s) {
        if (!out.empty())
            out.push_back(L' ');
        out.append(s.begin(), s.end());
    };
    for (const Item& item : m_items) {
        if (std::holds_alternative<Header>(item)) {
            token("22 serialization::archive " + std::to_string(libraryVersion));
        } else if (const auto* i = std::get_if<Int>(&item)) {
            if (i->isSigned)
                token(std::to_string(i->v));
            else
                token(std::to_string(static_cast<std::uint64_t>(i->v) &
                                     (i->width == 8 ? ~0ull : ((1ull << (8 * i->width)) - 1))));
        } else if (const auto* r = std::get_if<Real>(&item)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17e", r->v);
            token(buf);
        } else if (const auto* t = std::get_if<Text>(&item)) {
            token(std::to_string(t->s.size()));
            out.push_back(L' ');
            for (char16_t c : t->s)
                out.push_back(static_cast<wchar_t>(c));  // basic-plane texts only in the fixtures
        }
    }
    out.push_back(L'\n');
    return out;
}

}  // namespace trp::test
