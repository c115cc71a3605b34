// A view of a run of elements that someone else keeps, like C++20's
// std::span: the fields of a page, the rows of a form description. Usable
// in constant expressions, so that descriptions can be tables fixed at
// compile time.
//   constexpr int primes[] = {2, 3, 5};
//   constexpr Span<const int> view = primes;   // view.size() -> 3, view[2] -> 5
#pragma once

#include <cstddef>

namespace rtl {

template <typename T>
class Span {
public:
    constexpr Span() = default;
    constexpr Span(T* data, std::size_t size) : data_(data), size_(size) {}
    template <std::size_t N>
    constexpr Span(T (&array)[N]) : data_(array), size_(N) {}

    constexpr T& operator[](std::size_t index) const { return data_[index]; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr T* begin() const { return data_; }
    constexpr T* end() const { return data_ + size_; }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace rtl
