// The browser build's stand-ins for what its C++ library lacks, against the standard's rules
// (the figures are what the desktop's library gives). Run under node by `make test-web`.
#include <bit>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Checks don't stop at a failure: each one adds to this count, and main turns a non-zero count
// into exit status 1 for make.
int g_failures = 0;

void expect(bool ok, const std::string& what) {
    if (!ok) {
        ++g_failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

// With no format given, to_chars writes the fewest digits that read back as the same value. It
// adds no terminating zero, so the text ends at r.ptr. A failure gives the word "error", which
// matches no expected figure.
template <class T>
std::string shortest(T v) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v);
    return r.ec == std::errc{} ? std::string(b, r.ptr) : "error";
}

// The smallest coroutine type that can yield ints. It has no destructor, so whoever holds it must
// destroy h.
struct Generator {
    struct promise_type {
        int value = 0;
        Generator get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stopping at the end keeps the frame alive, so done() can still be asked after the last
        // value.
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int v) {
            value = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Generator counting() {
    for (int i = 1; i <= 3; ++i) co_yield i;
}
}  // namespace

int main() {
    // The shorter of plain and exponent form wins, and a tie goes to plain: 0.001 and 1e-03 are
    // both five characters. 123456789 has no float of its own; the nearest is 123456792.
    const struct {
        float v;
        const char* text;
    } floats[] = {{0.1f, "0.1"},         {1e-7f, "1e-07"},   {123456789.0f, "123456792"}, {1e20f, "1e+20"},
                  {3.0f, "3"},           {-2.5f, "-2.5"},    {1.5e-5f, "1.5e-05"},       {0.001f, "0.001"},
                  {-0.0f, "-0"},         {67.45f, "67.45"},  {1e15f, "1e+15"},           {16777216.f, "16777216"},
                  {INFINITY, "inf"},     {-INFINITY, "-inf"}, {NAN, "nan"}};
    for (const auto& c : floats) expect(shortest(c.v) == c.text, std::string("to_chars(float) ") + c.text + " gave " + shortest(c.v));
    expect(shortest(0.1) == "0.1", "to_chars(0.1)");
    expect(shortest(1.0 / 3) == "0.3333333333333333", "to_chars(1/3)");
    char b[64];
    auto fixed = std::to_chars(b, b + sizeof b, 1e10f, std::chars_format::fixed);
    expect(std::string(b, fixed.ptr) == "10000000000", "to_chars(1e10f, fixed)");
    // 0.125 needs five characters and gets room for two.
    expect(std::to_chars(b, b + 2, 0.125f).ec == std::errc::value_too_large, "to_chars into too small a buffer");

    // -7 is what d holds before the call, so it marks the rows where a failed read must leave d
    // alone. Neither blanks nor a plus sign are skipped, "0x10" stops after the 0, and an exponent
    // without digits is left unread. 1e999 fails but still counts all five characters as used.
    const struct {
        const char* text;
        double value;
        int used;
        std::errc ec;
    } reads[] = {{"1.5x", 1.5, 3, {}},           {"  1", -7, 0, std::errc::invalid_argument},
                 {"+1", -7, 0, std::errc::invalid_argument}, {"0x10", 0, 1, {}},
                 {"1e", 1, 1, {}},               {"1e999", -7, 5, std::errc::result_out_of_range},
                 {".5", 0.5, 2, {}},             {"-", -7, 0, std::errc::invalid_argument},
                 {"", -7, 0, std::errc::invalid_argument}, {"-0.75e2z", -75, 7, {}}};
    for (const auto& c : reads) {
        double d = -7;
        auto r = std::from_chars(c.text, c.text + std::strlen(c.text), d);
        expect(d == c.value && r.ptr - c.text == c.used && r.ec == c.ec, std::string("from_chars(\"") + c.text + "\")");
    }
    float f = -7;
    // Too large for a float, though a double would hold it.
    const char* big = "3.4e39";
    expect(std::from_chars(big, big + 6, f).ec == std::errc::result_out_of_range && f == -7, "from_chars(float) out of range");
    const char* inf = "inf";
    expect(std::from_chars(inf, inf + 3, f).ec == std::errc{} && std::isinf(f), "from_chars(\"inf\")");

    expect(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast(1.0f)");

    Generator g = counting();
    int sum = 0;
    // The first resume runs to the first co_yield. The fourth runs off the end of the loop, and
    // done() is asked before a value is read, so the sum is 1 + 2 + 3.
    for (g.h.resume(); !g.h.done(); g.h.resume()) sum += g.h.promise().value;
    g.h.destroy();
    expect(sum == 6, "a coroutine through <coroutine>");

    std::printf("%s\n", g_failures ? "compat: some checks failed" : "compat: all checks passed");
    return g_failures ? 1 : 0;
}
