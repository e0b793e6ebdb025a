// The menu-command family of the extension framework: the menu extension with
// its optional list of sub-commands, described to the host from static
// definition records, and the base event sink of every menu command.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/HostAccess/QXCOMImpl.h"
#include "Quadrix/ExtensionEvents.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <cstdint>
#include <vector>

struct CallBackBlock;

namespace QXFC::PluginSupport
{
using Quadrix::Extension::EMenuChunkType;
using Quadrix::Extension::MenuChunkInfo;

// A menu command as each derived command describes it. Texts are host string
// lists (list, index) and a host text resource, loaded at construction.
struct SMenuDef
{
    uint16_t needsFlags1;
    uint16_t needsFlags2;
    int16_t titleListID, titleIndex;
    int16_t categoryListID, categoryIndex;
    int16_t helpTextID; // loaded only when greater than 0
    int16_t version1, version2, version3;
    const char* contextualHelpID; // may be null
};

// One sub-command. A list of them ends at the first entry whose list or index is 0.
struct SMenuChunkDef
{
    int16_t titleListID, titleIndex;
    int16_t helpTextID; // loaded when 0 or greater, unless the title is "-"
    int16_t spare;
    const char* contextualHelpID; // may be null
};

// One sub-command as held at run time.
struct SChunkInfo
{
    TXString title;
    TXString contextualHelpID;
    TXString helpText;
};

class QXExtensionMenu : public QXCOMImmediateImpl<Quadrix::Extension::IExtensionMenu>
{
public:
    class CMenuChunk;

    QXExtensionMenu(CallBackBlock* cbp, const SMenuDef& def, const SMenuChunkDef* chunks = nullptr,
                    EMenuChunkType chunkType = 0);
    ~QXExtensionMenu() override;
    QXExtensionMenu(const QXExtensionMenu&) = delete;
    QXExtensionMenu& operator=(const QXExtensionMenu&) = delete;

    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID& iid) override;
    const char* GetTitle() override { return mTitle; }
    const char* GetCategory() override { return mCategory; }
    const char* GetHelpText() override { return mHelpText; }
    const char* GetContextualHelpID(uint32_t itemIndex) override;
    void GetNeedsFlags(uint16_t& flags1, uint16_t& flags2) override;
    void GetVersionInfo(int16_t& v1, int16_t& v2, int16_t& v3) override;

    // Derived commands change their sub-commands at run time through these.
    std::vector<SChunkInfo> GetSubMenuItems() const { return mChunks; }
    void SetSubMenuItems(const std::vector<SChunkInfo>& items);

    CallBackBlock* GetCallBackBlock() const { return mCBP; }

protected:
    void OnRefCountZero() override;
    // The derived command's own sink (a QXMenu_EventSink), made on `parent`.
    virtual Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) = 0;

private:
    void DisposeSinks();

    CallBackBlock* mCBP;
    const SMenuDef* mDef;
    TXString mTitle;
    TXString mHelpText;
    TXString mCategory;
    TXString mContextualHelpID;
    EMenuChunkType mChunkType;
    bool mChunksDirty = false;
    std::vector<SChunkInfo> mChunks;
    Quadrix::Extension::ILegacyEventSink* mEventSink = nullptr;
    CMenuChunk* mChunkProvider = nullptr;
};

// The sub-commands as the host reads them. Indexes past the list answer empty texts.
class QXExtensionMenu::CMenuChunk : public QXCOMImpl<Quadrix::Extension::IMenuChunk2Provider>
{
public:
    explicit CMenuChunk(QXExtensionMenu* menu);

    uint32_t GetItemsCount() override;
    const char* GetItemTitle(uint32_t index) override;
    const char* GetContextualHelpID(uint32_t index) override;
    EMenuChunkType GetType() override;
    const char* GetItemHelp(uint32_t index) override;
    bool IsChunkDirty() override;
    void ClearChunkDirty() override;

protected:
    void OnOwnerGone() override { mMenu = nullptr; }

private:
    const SChunkInfo* Item(uint32_t index) const;

    QXExtensionMenu* mMenu;
};

// Base of every menu command's event sink: turns the host's menu actions into
// virtual operations.
class QXMenu_EventSink : public QXCOMImpl<Quadrix::Extension::ILegacyEventSink>
{
public:
    explicit QXMenu_EventSink(IQXUnknown* parent);

    intptr_t LegacyMain(intptr_t action, intptr_t message1, intptr_t message2) override;

    void SetUniversalName(const TXString& name) { mUniversalName = name; }
    const TXString& GetUniversalName() const { return mUniversalName; }
    void SetMenuChunkInfo(MenuChunkInfo* info) { mMenuChunkInfo = info; }
    // The host's record of the event in hand; null outside events.
    MenuChunkInfo* GetMenuChunkInfo() const { return mMenuChunkInfo; }
    int32_t GetResult() const { return mResult; }
    void SetResult(int32_t result) { mResult = result; }

    virtual void DoInterface() {}
    virtual bool GetItemEnabled() { return true; }
    virtual void OnDynamicVariableChunkUpdate() {}
    virtual intptr_t GetUserData() { return 0; }
    virtual void SetUserData(intptr_t) {}
    virtual int32_t OnDefaultEvent(intptr_t /*action*/, intptr_t /*message*/) { return 0; }

private:
    int32_t Dispatch(intptr_t action, intptr_t message1);

    TXString mUniversalName;
    MenuChunkInfo* mMenuChunkInfo = nullptr;
    int32_t mResult = 0;
};
} // namespace QXFC::PluginSupport
