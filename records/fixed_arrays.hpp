// The fixed-size values of the records: 1-based arrays of one, two and three
// indexes, as the data files and the dialogue count (a shape (a, b) has its
// first index varying fastest), and texts of a fixed width filled with blanks.
#pragma once

#include <cassert>
#include <cstring>
#include <string_view>

namespace qelt {

// A 1-based array of N elements.
template <class T, int N>
struct Vec {
    T v[N];
    T& operator()(int i) {
        assert(i >= 1 && i <= N);
        return v[i - 1];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= N);
        return v[i - 1];
    }
    static constexpr int size = N;
};

// A 1-based N1 x N2 array, first index fastest.
template <class T, int N1, int N2>
struct Mat {
    T v[N2][N1];
    T& operator()(int i, int j) {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2);
        return v[j - 1][i - 1];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2);
        return v[j - 1][i - 1];
    }
};

// A 1-based N1 x N2 x N3 array, first index fastest.
template <class T, int N1, int N2, int N3>
struct Cube {
    T v[N3][N2][N1];
    T& operator()(int i, int j, int k) {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2 && k >= 1 && k <= N3);
        return v[k - 1][j - 1][i - 1];
    }
    const T& operator()(int i, int j, int k) const {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2 && k >= 1 && k <= N3);
        return v[k - 1][j - 1][i - 1];
    }
};

// A text of exactly N characters, padded with blanks and compared over all N.
// A name never filled holds N zero characters.
template <int N>
struct Text {
    char c[N];
    static constexpr int size = N;

    static Text of(std::string_view s) {
        Text t;
        std::memset(t.c, ' ', N);
        std::memcpy(t.c, s.data(), s.size() < size_t(N) ? s.size() : size_t(N));
        return t;
    }
    std::string_view view() const { return std::string_view(c, N); }
    bool is_blank() const {
        for (char ch : c)
            if (ch != ' ') return false;
        return true;
    }
    friend bool operator==(const Text& a, const Text& b) { return std::memcmp(a.c, b.c, N) == 0; }
};

using Name = Text<8>;       // species, gas, mineral, component and entry names
using FileName = Text<12>;  // file names as the messages print them

}  // namespace qelt
