#pragma once

#include <array>
#include <cstddef>
#include <string>

// A text kept only in its scrambled form in the program, restored just before it is shown.
template <std::size_t N>
class ScrambledText {
public:
    static constexpr unsigned char Key = 0x5A;

    consteval explicit ScrambledText(const char (&plain)[N + 1])
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<char>(plain[i] ^ Key);
    }

    std::string Restore() const
    {
        std::string text(N, '\0');
        for (std::size_t i = 0; i < N; ++i)
            text[i] = static_cast<char>(bytes[i] ^ Key);
        return text;
    }
    static constexpr std::size_t Length() { return N; }

private:
    std::array<char, N> bytes{};
};
