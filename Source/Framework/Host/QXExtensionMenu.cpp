/*
 * Implements the menu extension and its two host-facing companions: a sub-command provider that
 * reads the extension's chunk list, and the base event sink that routes menu actions to virtual
 * operations. The extension loads its texts from static definitions at construction, makes each
 * companion on first query, and disposes both when its count reaches zero or it is destroyed. The
 * sink saves and restores its per-event state, so a nested event leaves the outer one intact.
 */
#include "QXExtensionMenu.h"

#include "Framework/Base/MemoryManager.h"
#include "Framework/Base/CSTRResLoader.h"
#include "Framework/HostAccess/HostCalls.h"

#include <utility>

namespace QXFC::PluginSupport
{
using namespace Quadrix::Extension;

QXExtensionMenu::QXExtensionMenu(CallBackBlock* cbp, const SMenuDef& def, const SMenuChunkDef* chunks,
                                 EMenuChunkType chunkType)
    : mCBP(cbp), mDef(&def), mChunkType(chunkType)
{
    // Stored before any of the texts below are loaded.
    gCBP = cbp;
    mTitle.Load(def.titleListID, def.titleIndex, kEmptyNotAllowed);
    mCategory.Load(def.categoryListID, def.categoryIndex, kEmptyNotAllowed);
    if (def.helpTextID > 0) Tools::CSTRResLoader::Instance().LoadText(def.helpTextID, mHelpText, true);

    // A null list gives no sub-commands; otherwise the walk stops at the first entry whose list or
    // index is 0, so every list needs such an end entry.
    for (const SMenuChunkDef* chunk = chunks;
         chunk != nullptr && chunk->titleListID != 0 && chunk->titleIndex != 0; ++chunk)
    {
        SChunkInfo item;
        item.title.Load(chunk->titleListID, chunk->titleIndex, kEmptyNotAllowed);
        if (chunk->contextualHelpID != nullptr) item.contextualHelpID = chunk->contextualHelpID;
        // Separator entries titled "-" get no help text.
        if (item.title.CompareNoCase("-") != 0 && chunk->helpTextID >= 0)
            Tools::CSTRResLoader::Instance().LoadText(chunk->helpTextID, item.helpText, true);
        mChunks.push_back(std::move(item));
    }

    if (def.contextualHelpID != nullptr) mContextualHelpID = def.contextualHelpID;
}

QXExtensionMenu::~QXExtensionMenu()
{
    // The host destroys an extension whatever its count, and the sink and provider
    // each hold a reference on it: what remains of them goes with it.
    DisposeSinks();
}

void QXExtensionMenu::DisposeSinks()
{
    DisposeOwned(mEventSink, 1); // the extension's own reference
    mEventSink = nullptr;
    DisposeOwned(mChunkProvider, 0); // every reference is the host's
    mChunkProvider = nullptr;
}

void QXExtensionMenu::OnRefCountZero()
{
    // Release tells the host of the deletion, once.
    DisposeSinks();
}

IEventSink* QXExtensionMenu::QueryEventSink(const QXIID& iid)
{
    if (iid == IID_LegacyEventSink)
        return KeepEventSink(
            mEventSink, [&] { return CreateLegacyEventSink(this); },
            [&](ILegacyEventSink* made)
            {
                if (auto* sink = dynamic_cast<QXMenu_EventSink*>(made))
                    sink->SetUniversalName(GetUniversalName());
            });
    if (iid == IID_MenuChunk2Provider)
    {
        // No provider is offered for a menu with no sub-commands and chunk type 0.
        if (mChunks.empty() && mChunkType == 0) return nullptr;
        if (mChunkProvider == nullptr) mChunkProvider = new CMenuChunk(this);
        // Each pointer handed out carries its own reference, so the host releases once per query.
        mChunkProvider->AddRef();
        return mChunkProvider;
    }
    return nullptr;
}

const char* QXExtensionMenu::GetContextualHelpID(uint32_t itemIndex)
{
    // kNoMenuItem or an index past the list answers the command's own help identifier: with 2
    // sub-commands, index 2 gives the command's.
    if (itemIndex == kNoMenuItem || itemIndex >= mChunks.size()) return mContextualHelpID;
    return mChunks[itemIndex].contextualHelpID;
}

void QXExtensionMenu::GetNeedsFlags(uint16_t& flags1, uint16_t& flags2)
{
    flags1 = mDef->needsFlags1;
    flags2 = mDef->needsFlags2;
}

void QXExtensionMenu::GetVersionInfo(int16_t& v1, int16_t& v2, int16_t& v3)
{
    v1 = mDef->version1;
    v2 = mDef->version2;
    v3 = mDef->version3;
}

void QXExtensionMenu::SetSubMenuItems(const std::vector<SChunkInfo>& items)
{
    mChunks = items;
    // The flag stays set, and IsChunkDirty reports it, until the provider's ClearChunkDirty is
    // called.
    mChunksDirty = true;
}

// ---- Sub-commands ----

QXExtensionMenu::CMenuChunk::CMenuChunk(QXExtensionMenu* menu) : QXCOMImpl(menu), mMenu(menu)
{
}

const SChunkInfo* QXExtensionMenu::CMenuChunk::Item(uint32_t index) const
{
    // A null mMenu, which marks a gone owner, and any index past the list both give null, which
    // the public getters turn into an empty text.
    if (mMenu == nullptr || index >= mMenu->mChunks.size()) return nullptr;
    return &mMenu->mChunks[index];
}

uint32_t QXExtensionMenu::CMenuChunk::GetItemsCount()
{
    return mMenu != nullptr ? static_cast<uint32_t>(mMenu->mChunks.size()) : 0;
}

const char* QXExtensionMenu::CMenuChunk::GetItemTitle(uint32_t index)
{
    const SChunkInfo* item = Item(index);
    return item != nullptr ? item->title.GetCharPtr() : "";
}

const char* QXExtensionMenu::CMenuChunk::GetContextualHelpID(uint32_t index)
{
    const SChunkInfo* item = Item(index);
    return item != nullptr ? item->contextualHelpID.GetCharPtr() : "";
}

const char* QXExtensionMenu::CMenuChunk::GetItemHelp(uint32_t index)
{
    const SChunkInfo* item = Item(index);
    return item != nullptr ? item->helpText.GetCharPtr() : "";
}

EMenuChunkType QXExtensionMenu::CMenuChunk::GetType()
{
    return mMenu != nullptr ? mMenu->mChunkType : 0;
}

bool QXExtensionMenu::CMenuChunk::IsChunkDirty()
{
    return mMenu != nullptr && mMenu->mChunksDirty;
}

void QXExtensionMenu::CMenuChunk::ClearChunkDirty()
{
    if (mMenu != nullptr) mMenu->mChunksDirty = false;
}

// ---- Event sink ----

QXMenu_EventSink::QXMenu_EventSink(IQXUnknown* parent) : QXCOMImpl(parent)
{
}

intptr_t QXMenu_EventSink::LegacyMain(intptr_t action, intptr_t message1, intptr_t)
{
    // No answer of an earlier event carries over into this one, and a nested event
    // puts back the outer one's answer and record, valid only during it.
    const int32_t outerResult = std::exchange(mResult, 0);
    MemoryManagerFrame frame;
    // Without a ready frame the event answers 0, and the outer answer is put back untouched.
    if (!frame.IsReady())
    {
        mResult = outerResult;
        return 0;
    }
    MenuChunkInfo* const outerInfo = mMenuChunkInfo;
    const int32_t answer = Dispatch(action, message1);
    // Restored after dispatch, so GetMenuChunkInfo no longer points at this event's record once
    // the event returns.
    mMenuChunkInfo = outerInfo;
    mResult = outerResult;
    frame.Dump(mUniversalName);
    return answer;
}

int32_t QXMenu_EventSink::Dispatch(intptr_t action, intptr_t message1)
{
    switch (action)
    {
    case kMenuAction_Do:
        mMenuChunkInfo = reinterpret_cast<MenuChunkInfo*>(message1);
        DoInterface();
        return mResult;
    case kMenuAction_DynamicChunkUpdate:
    case kMenuAction_DynamicChunkUpdate2:
        OnDynamicVariableChunkUpdate();
        return 0;
    case kMenuAction_GetEnabled:
    {
        // The low 16 bits of message1 become the record's last member: 0x00012345 gives 0x2345.
        MenuChunkInfo item{{0, 0, 0}, static_cast<int16_t>(message1 & 0xFFFF)};
        mMenuChunkInfo = &item;
        const bool enabled = GetItemEnabled();
        // Cleared before returning because the record lives in this stack frame.
        mMenuChunkInfo = nullptr;
        // A nonzero result set by GetItemEnabled takes the place of the enabled answer.
        if (mResult != 0) return mResult;
        return enabled ? kMenuItemEnabled : kMenuItemDisabled;
    }
    case kMenuAction_Reserved8:
    case kMenuAction_Reserved9:
        return 0;
    default:
        return OnDefaultEvent(action, message1);
    }
}
} // namespace QXFC::PluginSupport
