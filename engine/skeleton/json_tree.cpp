/*
 * Parses a JSON text by recursive descent into one flat array of nodes. A single cursor moves
 * through the characters; readValue picks a reader by the first character and calls itself for
 * children. Finished children wait on a shared stack until their container closes, then move as
 * one run into the node array, so inner containers are stored before outer ones and the root comes
 * last. Containers refer to their children by index until read turns the indices into pointers at
 * the end. The first error records its position and unwinds the whole parse through false returns.
 */
#include "engine/skeleton/json_tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ww::skel {

// A linear scan in file order. The first match is the only one, since closeContainer refuses
// duplicate names. The kind test also keeps array elements, whose keys are empty, from matching an
// empty key.
const JsonValue* JsonValue::find(std::string_view key) const {
    if (_kind != Kind::Object) return nullptr;
    for (const JsonValue& m : *this)
        if (m._key == key) return &m;
    return nullptr;
}

// Returns false so that a caller can write return fail(...). The position is that of the cursor at
// the time of the call, counted from the first byte of the text, a byte order mark included.
bool JsonTree::fail(const char* why) {
    _error = std::string(why) + " at byte " + std::to_string(_at - _begin);
    return false;
}

void JsonTree::skipSpace() {
    while (_at < _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
}

// Can be called again on the same object, but that invalidates every value and decoded text handed
// out from the previous read.
bool JsonTree::read(std::string_view text, std::string* error) {
    _nodes.clear();
    _pending.clear();
    _decoded.clear();
    _error.clear();
    _begin = _at = text.data();
    _end = text.data() + text.size();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") _at += 3;
    JsonValue root;
    bool ok = false;
    skipSpace();
    if (readValue(root, 0)) {
        skipSpace();
        ok = _at == _end || fail("text after the value");
    }
    // A failed read leaves a single Null node, so root() still has a value to return.
    if (!ok) {
        _nodes.clear();
        _nodes.emplace_back();
        if (error) *error = _error;
        return false;
    }
    // The root goes in last because root() returns the back of the array. Nothing may be added
    // after this, since growth would move the nodes that the pointers set below refer to.
    _nodes.push_back(root);
    // Children were placed by index while the array grew; now they stay put.
    for (JsonValue& v : _nodes)
        if (v._kind == JsonValue::Kind::Array || v._kind == JsonValue::Kind::Object)
            v._children = _nodes.data() + v._first;
    _pending = {};
    return true;
}

// Compares the remaining length first, so memcmp stays inside the text. Letters that follow the
// word, as in truex, are left for the caller, which refuses them as text after the value or a
// missing comma.
bool JsonTree::readLiteral(std::string_view word) {
    if (size_t(_end - _at) < word.size() || std::memcmp(_at, word.data(), word.size()) != 0)
        return fail("unexpected character");
    _at += word.size();
    return true;
}

// Expects the cursor on the first character of the value, with spaces already skipped. The key of
// out may be set beforehand and is left alone.
bool JsonTree::readValue(JsonValue& out, int depth) {
    if (_at == _end) return fail("unexpected end");
    switch (*_at) {
        case '{':
        case '[': {
            // The root has depth 0, so 256 containers may be open inside one another and the 257th
            // is refused. This bounds the recursion.
            if (depth >= kMaxDepth) return fail("nested too deeply");
            const bool object = *_at++ == '{';
            const char close = object ? '}' : ']';
            // Everything on the stack from here up belongs to this container. A nested container
            // removes its own children when it closes, so this container's children end up next to
            // each other.
            const size_t start = _pending.size();
            skipSpace();
            if (_at < _end && *_at == close) {
                ++_at;
                return closeContainer(out, start, object);
            }
            for (;;) {
                JsonValue child;
                if (object) {
                    if (_at == _end || *_at != '"') return fail("a member name was expected");
                    if (!readString(child._key)) return false;
                    skipSpace();
                    if (_at == _end || *_at != ':') return fail("':' was expected");
                    ++_at;
                    skipSpace();
                }
                if (!readValue(child, depth + 1)) return false;
                _pending.push_back(child);
                skipSpace();
                if (_at == _end) return fail("unexpected end");
                // After a comma the loop demands another child, so a closing bracket here fails as
                // a missing member name or an unexpected character.
                if (*_at == ',') {
                    ++_at;
                    skipSpace();
                    continue;
                }
                if (*_at != close)
                    return fail(object ? "',' or '}' was expected" : "',' or ']' was expected");
                ++_at;
                return closeContainer(out, start, object);
            }
        }
        case '"':
            out._kind = JsonValue::Kind::String;
            return readString(out._text);
        case 't':
        case 'f': {
            const bool isTrue = *_at == 't';
            if (!readLiteral(isTrue ? "true" : "false")) return false;
            out._kind = JsonValue::Kind::Bool;
            out._isTrue = isTrue;
            return true;
        }
        case 'n':
            if (!readLiteral("null")) return false;
            out._kind = JsonValue::Kind::Null;
            return true;
        default:
            return readNumber(out);
    }
}

// Moves the children from start onward out of the stack into the node array. For [1,[2,3]] the
// inner array closes first and stores 2, 3 at index 0; the outer one then stores 1 and the inner
// array at index 2, and the root follows at index 4.
bool JsonTree::closeContainer(JsonValue& out, size_t start, bool object) {
    const size_t count = _pending.size() - start;
    if (count > std::numeric_limits<uint32_t>::max()) return fail("too many values");
    if (object && count > 1) {
        // Which of two same-named members counts is anyone's guess: refuse them.
        bool twice = false;
        // Up to 8 members take at most 28 comparisons and no allocation; larger objects sort a
        // copy of the keys, leaving the members in file order. Keys are compared after decoding,
        // so an escaped and a plain spelling of one name count as the same.
        if (count <= 8) {
            for (size_t i = start; i < _pending.size() && !twice; ++i)
                for (size_t j = i + 1; j < _pending.size() && !twice; ++j)
                    twice = _pending[i]._key == _pending[j]._key;
        } else {
            std::vector<std::string_view> keys;
            keys.reserve(count);
            for (size_t i = start; i < _pending.size(); ++i) keys.push_back(_pending[i]._key);
            std::sort(keys.begin(), keys.end());
            twice = std::adjacent_find(keys.begin(), keys.end()) != keys.end();
        }
        if (twice) return fail("an object names a member twice");
    }
    out._kind = object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
    // This index shares its storage with the child pointer, so begin() and find() must not be used
    // on a container until read has converted it.
    out._first = _nodes.size();
    out._count = uint32_t(count);
    _nodes.insert(_nodes.end(), _pending.begin() + std::ptrdiff_t(start), _pending.end());
    _pending.resize(start);
    return true;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence at p (p < end, *p >= 0x80), or 0.
size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters. The
    // narrowed second-byte ranges below likewise refuse overlong forms after E0 and F0, and code
    // points above 10FFFF after F4.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (size_t(end - p) < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

// Expects a code point up to 10FFFF that is not a surrogate, which readString ensures. For
// example, 20AC becomes the bytes E2 82 AC.
void appendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// Expects the cursor on the opening quote. Without escapes the result is a view of the input
// itself; the first escape switches to a decoded copy, to which plain stretches are added whole.
bool JsonTree::readString(std::string_view& out) {
    ++_at;  // the opening quote
    const char* start = _at;
    std::string* decoded = nullptr;
    const char* copied = start;  // decoded holds everything before this
    for (;;) {
        if (_at == _end) return fail("a text is not closed");
        const unsigned char c = static_cast<unsigned char>(*_at);
        if (c == '"') break;
        if (c < 0x20) return fail("a control character in a text");
        if (c >= 0x80) {
            const size_t n = utf8Length(reinterpret_cast<const unsigned char*>(_at),
                                        reinterpret_cast<const unsigned char*>(_end));
            if (!n) return fail("a text that is not UTF-8");
            _at += n;
            continue;
        }
        if (c != '\\') {
            ++_at;
            continue;
        }
        // A deque keeps its strings in place when another is added at the end, so views of earlier
        // decoded texts stay valid.
        if (!decoded) decoded = &_decoded.emplace_back();
        decoded->append(copied, size_t(_at - copied));
        if (++_at == _end) return fail("a text is not closed");
        // Steps past the escaped character as well, so an escaped quote never reaches the test
        // that ends the text.
        switch (*_at++) {
            case '"':
                *decoded += '"';
                break;
            case '\\':
                *decoded += '\\';
                break;
            case '/':
                *decoded += '/';
                break;
            case 'b':
                *decoded += '\b';
                break;
            case 'f':
                *decoded += '\f';
                break;
            case 'n':
                *decoded += '\n';
                break;
            case 'r':
                *decoded += '\r';
                break;
            case 't':
                *decoded += '\t';
                break;
            case 'u': {
                auto hex4 = [this](uint32_t& v) {
                    if (_end - _at < 4) return false;
                    v = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = hexValue(_at[i]);
                        if (h < 0) return false;
                        v = v * 16 + uint32_t(h);
                    }
                    _at += 4;
                    return true;
                };
                uint32_t cp;
                if (!hex4(cp)) return fail("a bad \\u escape");
                if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a lone surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low;
                    if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u')
                        return fail("a lone surrogate");
                    _at += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("a lone surrogate");
                    // Each half carries 10 bits. D83D and DE00 give 10000 + (3D shifted left by
                    // 10) + 200 = 1F600, all in hex.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(*decoded, cp);
                break;
            }
            default:
                return fail("an unknown escape");
        }
        copied = _at;
    }
    if (decoded) {
        decoded->append(copied, size_t(_at - copied));
        out = *decoded;
    } else {
        out = std::string_view(start, size_t(_at - start));
    }
    ++_at;  // the closing quote
    return true;
}

// Also receives any character that starts no other value, hence the general message when no digit
// follows. The number ends up as an exact integer, a double from one exact operation, or the
// result of strtod.
bool JsonTree::readNumber(JsonValue& out) {
    const char* start = _at;
    const bool negative = _at < _end && *_at == '-';
    if (negative) ++_at;
    auto digit = [this] { return _at < _end && *_at >= '0' && *_at <= '9'; };
    if (!digit()) return fail("unexpected character");
    // Up to 19 significant digits are gathered exactly; past them, strtod decides.
    uint64_t mantissa = 0;
    int significant = 0, exponent = 0;
    bool exact = true;
    // Keeps the value as mantissa times ten to the exponent. Leading zeros use up no significant
    // digits: 0.00125 gives mantissa 125 and exponent -5. Nineteen digits cannot overflow 64
    // unsigned bits.
    auto take = [&](bool fraction) {
        const int d = *_at++ - '0';
        if (mantissa == 0 && d == 0) {
            if (fraction) --exponent;
            return;
        }
        if (significant < 19) {
            mantissa = mantissa * 10 + uint64_t(d);
            ++significant;
            if (fraction) --exponent;
        } else {
            exact = false;
        }
    };
    // Nothing more is taken after a leading 0, so the 1 of 01 is left over and the caller refuses
    // it.
    if (*_at == '0') {
        ++_at;
    } else {
        while (digit()) take(false);
    }
    bool integer = true;
    if (_at < _end && *_at == '.') {
        integer = false;
        ++_at;
        if (!digit()) return fail("a digit was expected");
        while (digit()) take(true);
    }
    if (_at < _end && (*_at == 'e' || *_at == 'E')) {
        integer = false;
        ++_at;
        bool minus = false;
        if (_at < _end && (*_at == '+' || *_at == '-')) minus = *_at++ == '-';
        if (!digit()) return fail("a digit was expected");
        int e = 0;
        while (digit()) {
            // Stops growing at six digits so that e cannot overflow, while the remaining digits
            // are still consumed.
            if (e < 100000) e = e * 10 + (*_at - '0');
            ++_at;
        }
        exponent += minus ? -e : e;
    }
    out._kind = JsonValue::Kind::Number;
    if (integer && exact &&
        mantissa <= uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0)) {
        out._isInteger = true;
        // Negating while unsigned lets the lowest value, -9223372036854775808, through without
        // signed overflow. Integers outside the 64-bit range become doubles further down.
        out._integer = negative ? int64_t(0 - mantissa) : int64_t(mantissa);
        return true;
    }
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (exact && mantissa <= (uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
        // Both exact in a double: one rounding, so the nearest double, as strtod gives.
        double v = double(mantissa);
        // Divides for negative exponents because powers such as 1e-5 have no exact double; 0.00125
        // is computed as 125 / 1e5.
        v = exponent < 0 ? v / kPowers[-exponent] : v * kPowers[exponent];
        out._number = negative ? -v : v;
        return true;
    }
    // strtod needs a terminating null, which the input view does not promise, so it gets a copy of
    // just this number.
    const std::string token(start, size_t(_at - start));
    out._number = std::strtod(token.c_str(), nullptr);
    return true;
}

}  // namespace ww::skel
