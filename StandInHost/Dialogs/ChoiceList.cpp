/*
 * Stores texts in a row of blocks plus a cache of each block's first index, valid only below
 * mFresh. Locate rebuilds the stale part of that cache and binary-searches it to turn an index
 * into a block and an offset, and every edit calls Stale from the first block whose start may
 * move. InsertAt splits a block that passes the limit in two, EraseAt drops an emptied block or
 * merges it with a small neighbour, and the index-only iterators forward to these helpers.
 */
#include "ChoiceList.h"

#include <algorithm>
#include <stdexcept>

namespace StandIn
{
namespace
{
// A block splits in two when it passes this; neighbours merge when both fit in half of it.
constexpr std::size_t kBlockLimit = 512;
} // namespace

ChoiceList::ChoiceList(std::initializer_list<std::string> texts)
{
    for (const std::string& text : texts)
        push_back(text);
}

ChoiceList::ChoiceList(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        push_back(text);
}

// Taking the minimum keeps an earlier stale mark from being lost.
void ChoiceList::Stale(size_type block) const
{
    mFresh = std::min(mFresh, block);
}

ChoiceList::Place ChoiceList::Locate(size_type index) const
{
    // The starts are brought up to date only when read, so a run of inserts
    // pays for them once per read, not once per insert.
    mStarts.resize(mBlocks.size());
    for (; mFresh < mBlocks.size(); ++mFresh)
        mStarts[mFresh] = mFresh == 0 ? 0 : mStarts[mFresh - 1] + mBlocks[mFresh - 1].size();
    const auto after = std::upper_bound(mStarts.begin(), mStarts.end(), index);
    // Example: block sizes 3, 5, 2 give starts 0, 3, 8; index 6 finds 8 as the first start above
    // it, so block 1, offset 3. The index must be below size.
    const auto block = static_cast<size_type>(after - mStarts.begin()) - 1;
    return {block, index - mStarts[block]};
}

std::string& ChoiceList::operator[](size_type index)
{
    const Place p = Locate(index);
    return mBlocks[p.block][p.offset];
}

const std::string& ChoiceList::operator[](size_type index) const
{
    const Place p = Locate(index);
    return mBlocks[p.block][p.offset];
}

std::string& ChoiceList::at(size_type index)
{
    if (index >= mSize) throw std::out_of_range("choice index out of range");
    return (*this)[index];
}

const std::string& ChoiceList::at(size_type index) const
{
    if (index >= mSize) throw std::out_of_range("choice index out of range");
    return (*this)[index];
}

void ChoiceList::push_back(std::string text)
{
    // Appending moves no block's start, so only a newly opened block is marked stale.
    if (mBlocks.empty() || mBlocks.back().size() >= kBlockLimit)
    {
        mBlocks.emplace_back().reserve(kBlockLimit);
        Stale(mBlocks.size() - 1);
    }
    mBlocks.back().push_back(std::move(text));
    ++mSize;
}

void ChoiceList::InsertAt(size_type index, std::string text)
{
    // Appends take the push_back path, which also serves an empty list where Locate has no block
    // to find.
    if (index == mSize)
    {
        push_back(std::move(text));
        return;
    }
    const Place p = Locate(index);
    auto& block = mBlocks[p.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(p.offset), std::move(text));
    ++mSize;
    // This block's own start is unchanged; only the starts after it shift by one.
    Stale(p.block + 1);
    if (block.size() > kBlockLimit)
    {
        // A block of 513 keeps its first 256 texts, and the following 257 become a new block right
        // after it.
        const auto half = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
        std::vector<std::string> tail(std::make_move_iterator(half), std::make_move_iterator(block.end()));
        block.erase(half, block.end());
        mBlocks.insert(mBlocks.begin() + static_cast<std::ptrdiff_t>(p.block) + 1, std::move(tail));
    }
}

void ChoiceList::EraseAt(size_type index)
{
    const Place p = Locate(index);
    auto& block = mBlocks[p.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(p.offset));
    --mSize;
    // From this block on, starts shift, and the block itself may vanish or absorb its neighbour.
    // Example: blocks of 100 and 150 sum to 250, within 256, so they merge.
    Stale(p.block);
    const auto at = mBlocks.begin() + static_cast<std::ptrdiff_t>(p.block);
    if (block.empty())
        mBlocks.erase(at);
    else if (p.block + 1 < mBlocks.size() && block.size() + mBlocks[p.block + 1].size() <= kBlockLimit / 2)
    {
        auto& next = mBlocks[p.block + 1];
        block.insert(block.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
        mBlocks.erase(at + 1);
    }
}

ChoiceList::iterator ChoiceList::insert(const_iterator at, std::string text)
{
    InsertAt(static_cast<size_type>(at.Index()), std::move(text));
    return {this, at.Index()};
}

ChoiceList::iterator ChoiceList::erase(const_iterator at)
{
    EraseAt(static_cast<size_type>(at.Index()));
    return {this, at.Index()};
}

ChoiceList::iterator ChoiceList::erase(const_iterator first, const_iterator last)
{
    // Erasing from the back keeps the indexes not yet erased in place.
    for (auto index = last.Index(); index > first.Index(); --index)
        EraseAt(static_cast<size_type>(index - 1));
    return {this, first.Index()};
}

void ChoiceList::clear()
{
    mBlocks.clear();
    mStarts.clear();
    mFresh = 0;
    mSize = 0;
}

std::vector<std::string> ChoiceList::ToVector() const
{
    std::vector<std::string> texts;
    texts.reserve(mSize);
    for (const auto& block : mBlocks)
        texts.insert(texts.end(), block.begin(), block.end());
    return texts;
}

bool operator==(const ChoiceList& a, const ChoiceList& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const ChoiceList& a, const std::vector<std::string>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
} // namespace StandIn
