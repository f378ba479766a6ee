#pragma once
// A JSON text read in one pass into a compact, read-only tree for the
// skeleton reader. Objects keep their members in the order of the file (a
// skeleton's timelines apply in that order), and reading allocates a few
// arrays for the whole file instead of a map and a string per value. Texts
// point into the file's own characters where they have no escapes, so the
// text must outlive the tree.
//
// Strict JSON (RFC 8259): one value, an optional UTF-8 byte order mark,
// no comments, no trailing commas, UTF-8 checked. An object that names a
// member twice is refused, as is nesting deeper than kMaxDepth.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ww::skel {

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isBool() const { return _kind == Kind::Bool; }
    bool isNumber() const { return _kind == Kind::Number; }
    // A number written without fraction or exponent that fits 64 bits.
    bool isInteger() const { return _kind == Kind::Number && _isInteger; }
    bool isString() const { return _kind == Kind::String; }
    bool isArray() const { return _kind == Kind::Array; }
    bool isObject() const { return _kind == Kind::Object; }

    bool boolean() const { return _isTrue; }
    double number() const { return _isInteger ? double(_integer) : _number; }
    int64_t integer() const { return _integer; }
    std::string_view text() const { return _text; }

    // Elements of an array, members of an object (in file order).
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const JsonValue* begin() const { return _children; }
    const JsonValue* end() const { return _children + _count; }
    const JsonValue& operator[](size_t i) const { return _children[i]; }
    // The member's name, for members of an object.
    std::string_view key() const { return _key; }
    // The member named `key`, or null (also when this is not an object).
    const JsonValue* find(std::string_view key) const;

private:
    friend class JsonTree;
    std::string_view _key, _text;
    union {
        double _number;
        int64_t _integer = 0;
    };
    union {
        const JsonValue* _children = nullptr;
        size_t _first;  // while reading: index of the first child
    };
    uint32_t _count = 0;
    Kind _kind = Kind::Null;
    bool _isInteger = false, _isTrue = false;
};

class JsonTree {
public:
    static constexpr int kMaxDepth = 256;

    // False, with `error` set (where and why), when `text` is not one JSON value.
    bool read(std::string_view text, std::string* error = nullptr);
    const JsonValue& root() const { return _nodes.back(); }

private:
    bool fail(const char* why);
    void skipSpace();
    bool readValue(JsonValue& out, int depth);
    bool readString(std::string_view& out);
    bool readNumber(JsonValue& out);
    bool readLiteral(std::string_view word);
    bool closeContainer(JsonValue& out, size_t start, bool object);

    const char* _at = nullptr;
    const char* _begin = nullptr;
    const char* _end = nullptr;
    std::string _error;
    std::vector<JsonValue> _nodes;     // every container's children, each run contiguous
    std::vector<JsonValue> _pending;   // children of the containers still open
    std::deque<std::string> _decoded;  // texts that had escapes
};

}  // namespace ww::skel
