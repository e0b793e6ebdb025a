// A value an object may have, kept on the heap only when it has one (most
// objects have few of the kinds of data the drawing keeps); copies copy the value.
#pragma once

#include <memory>
#include <utility>

namespace StandIn
{
template <class T> class Boxed
{
public:
    Boxed() = default;
    Boxed(const Boxed& other) : mValue(other.mValue ? std::make_unique<T>(*other.mValue) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other)
    {
        if (this != &other) mValue = other.mValue ? std::make_unique<T>(*other.mValue) : nullptr;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    Boxed& operator=(const T& value)
    {
        if (mValue)
            *mValue = value;
        else
            mValue = std::make_unique<T>(value);
        return *this;
    }

    explicit operator bool() const { return mValue != nullptr; }
    // Null when there is no value.
    T* get() const { return mValue.get(); }

private:
    std::unique_ptr<T> mValue;
};
} // namespace StandIn
