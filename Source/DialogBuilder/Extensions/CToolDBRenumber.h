// The renumber tool: gives the controls of the active layer's layout new IDs,
// either all at once along the layout's relations (mode 0) or one by one in the
// order the user clicks them (mode 1).
#pragma once

#include "Framework/Host/QXExtensionTool.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXRectangle2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DialogBuilder
{
class CToolDBRenumber_EventSink : public QXFC::PluginSupport::QXTool_EventSink
{
public:
    // One picked or collected control. Clicking fills only the number and the
    // handle; the automatic ordering uses the position and the bounds.
    struct SObjectData
    {
        int32_t number = 0;
        TQObjectHandle handle = nullptr;
        QXFC::Math::QXPoint2D position;
        QXFC::Math::QXRectangle2D bounds;
    };
    // One row of the automatic ordering: [first, end) of the list.
    struct SPair
    {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    struct SMyToolUserData
    {
        int32_t savedMode = 0;
        std::vector<SObjectData> picked;
        int32_t nextNumber = kFirstNumber;
    };

    // The lowest number the tool hands out.
    static constexpr int32_t kFirstNumber = 4;
    // Mode-bar groups, counted from 0.
    enum EGroup : uint32_t
    {
        kModeGroup = 0,
        kResetGroup = 1,
        kLayoutPropsGroup = 2,
        kMinusGroup = 3,
        kPlusGroup = 4,
    };

    explicit CToolDBRenumber_EventSink(IQXUnknown* parent);

    bool DoSetUp(bool restore, const QXFC::PluginSupport::IToolModeBarInitProvider* modeBar) override;
    void DoSetDown(bool restore, const QXFC::PluginSupport::IToolModeBarInitProvider* modeBar) override;
    int32_t GetStatus(const QXFC::PluginSupport::IToolStatusProvider* status) override;
    void PointAdded() override;
    void PointRemoved(bool allPoints) override;
    void Draw(QXFC::PluginSupport::IToolDrawProvider* draw) override;
    void HandleComplete() override;
    void DoModeEvent(uint32_t group, uint32_t newValue, uint32_t oldValue) override;
    // Asked for by nobody in this system; the host's cursor numbers.
    virtual int32_t GetCursor();

    // Writes the picked numbers into the picked controls.
    void RenumberCustom();
    // True when the handle is a control not yet picked (so it can still be picked).
    bool IsObjectCollected(TQObjectHandle h) const;

    // Numbers the active layer's controls row by row, top to bottom and left to
    // right, from the next number. No mode-bar action reaches it.
    void RenumberAutomatically();
    // The active layer's controls with their positions and bounds, in layer order.
    static void CollectLayoutControls(std::vector<SObjectData>& list);
    static void SortForAutomaticRenumber(const QXFC::Math::QXPoint2D& origin, std::vector<SObjectData>& list,
                                         double tolerance);

    const SMyToolUserData& GetUserData() const { return fData; }

private:
    // 1 for clicking, 0 otherwise, as group 0 shows it now.
    int32_t Mode() const;
    void ShowHelp(int32_t mode) const;
    // The minus button may not bring the next number to or below the last pick,
    // nor below the first number.
    bool CanStepDown() const;
    void UpdateEnabling() const;
    static void WriteNumbers(const std::vector<SObjectData>& list);

    SMyToolUserData fData;
};
} // namespace DialogBuilder
