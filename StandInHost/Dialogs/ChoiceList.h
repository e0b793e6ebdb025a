// The texts of a pull-down or list box, in display order. Kept in blocks of a
// few hundred, so inserting or removing one text in the middle moves at most a
// block and a list of block starts, not every text after it: filling a list of
// thousands in sorted order stays close to n log n.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace StandIn
{
class ChoiceList
{
public:
    using value_type = std::string;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::string&;
    using const_reference = const std::string&;

    // A position: the list and an index, so it stays valid while the list is
    // read and names the same place as the vector's iterator would.
    template <bool Const> class Iterator
    {
    public:
        using List = std::conditional_t<Const, const ChoiceList, ChoiceList>;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const std::string&, std::string&>;
        using pointer = std::conditional_t<Const, const std::string*, std::string*>;

        Iterator() = default;
        Iterator(List* list, difference_type index) : mList(list), mIndex(index) {}
        template <bool C = Const, typename = std::enable_if_t<C>>
        Iterator(const Iterator<false>& other) : mList(other.mList), mIndex(other.mIndex)
        {
        }

        reference operator*() const { return (*mList)[static_cast<size_type>(mIndex)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() { return ++mIndex, *this; }
        Iterator& operator--() { return --mIndex, *this; }
        Iterator operator++(int) { return Iterator(mList, mIndex++); }
        Iterator operator--(int) { return Iterator(mList, mIndex--); }
        Iterator& operator+=(difference_type n) { return mIndex += n, *this; }
        Iterator& operator-=(difference_type n) { return mIndex -= n, *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.mIndex - b.mIndex; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.mIndex == b.mIndex; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.mIndex <=> b.mIndex; }

        difference_type Index() const { return mIndex; }

    private:
        friend class Iterator<true>;
        List* mList = nullptr;
        difference_type mIndex = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ChoiceList() = default;
    ChoiceList(std::initializer_list<std::string> texts);
    explicit ChoiceList(const std::vector<std::string>& texts);

    size_type size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    std::string& operator[](size_type index);
    const std::string& operator[](size_type index) const;
    std::string& at(size_type index);
    const std::string& at(size_type index) const;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, static_cast<difference_type>(mSize)}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<difference_type>(mSize)}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void push_back(std::string text);
    iterator insert(const_iterator at, std::string text);
    iterator erase(const_iterator at);
    iterator erase(const_iterator first, const_iterator last);
    void clear();

    std::vector<std::string> ToVector() const;

    friend bool operator==(const ChoiceList& a, const ChoiceList& b);
    friend bool operator==(const ChoiceList& a, const std::vector<std::string>& b);

private:
    struct Place
    {
        size_type block;
        size_type offset;
    };
    Place Locate(size_type index) const;
    void InsertAt(size_type index, std::string text);
    void EraseAt(size_type index);
    void Stale(size_type block) const;

    std::vector<std::vector<std::string>> mBlocks;
    // mStarts[b] is the index of block b's first text; valid below mFresh only.
    mutable std::vector<size_type> mStarts;
    mutable size_type mFresh = 0;
    size_type mSize = 0;
};
} // namespace StandIn
