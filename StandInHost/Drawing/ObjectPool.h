// Where the drawing's objects live: slots in chunks that never move, numbered
// from 1, so that a handle's tag leads straight to its object. A freed slot is
// used again by the next object made.
#pragma once

#include "Drawing/DrawingObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace StandIn
{
class ObjectPool
{
public:
    // A fresh object and its slot number.
    std::pair<DrawingObject*, uint32_t> Make()
    {
        uint32_t slot = 0;
        if (!mFree.empty())
        {
            slot = mFree.back();
            mFree.pop_back();
        }
        else
        {
            if (mSlots % kChunk == 0) mChunks.push_back(std::make_unique<DrawingObject[]>(kChunk));
            slot = ++mSlots;
        }
        ++mLive;
        return {At(slot), slot};
    }
    // The object in the slot, live or free; null for no slot.
    DrawingObject* At(uint32_t slot) const
    {
        if (slot == 0 || slot > mSlots) return nullptr;
        return &mChunks[(slot - 1) / kChunk][(slot - 1) % kChunk];
    }
    // The slot's object becomes a fresh one, its storage given back.
    void Release(uint32_t slot)
    {
        DrawingObject* object = At(slot);
        if (object == nullptr || object->handle == nullptr) return;
        *object = DrawingObject{};
        mFree.push_back(slot);
        --mLive;
    }
    std::size_t Count() const { return mLive; }
    // Every live object (one with a handle), in slot order.
    template <class Visit> void ForEach(Visit visit) const
    {
        for (uint32_t slot = 1; slot <= mSlots; ++slot)
            if (DrawingObject* object = At(slot); object->handle != nullptr) visit(*object);
    }

private:
    static constexpr uint32_t kChunk = 256;
    std::vector<std::unique_ptr<DrawingObject[]>> mChunks;
    std::vector<uint32_t> mFree; // the last freed is used first
    uint32_t mSlots = 0;
    std::size_t mLive = 0;
};
} // namespace StandIn
