#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ControlDialogs.h"

namespace
{
using namespace DialogBuilder::Controls;

// Answers the common settings with OK and a new label, as a user would.
class SettingsDouble final : public IControlDialogs
{
public:
    bool RunCommonSettings(CCommonControl&, CControlData& data) override
    {
        ++settings;
        data.fLabel = "From the dialog";
        return true;
    }
    bool RunListPresentation(CControlData&, const TXString&) override { return false; }
    bool RunListBrowserPresentation(CControlData&, const TXString&) override { return false; }
    bool RunEditText(const TXString&, const TXString&, TXString&, const TXString&) override { return false; }
    int settings = 0;
};

class PaletteButtonTest : public BuilderTest
{
protected:
    PaletteButtonTest() { SetControlDialogs(&dialogs); }
    ~PaletteButtonTest() override { SetControlDialogs(nullptr); }
    intptr_t Hit(Handle object, int32_t button)
    {
        const StandIn::ParametricType* type = host.Parametrics().TypeOf(object);
        EXPECT_NE(type, nullptr);
        const intptr_t answer = host.Extensions().PaletteButtonHit(*type->extension, object, button);
        Enter();
        return answer;
    }
    SettingsDouble dialogs;
};

TEST_F(PaletteButtonTest, EachButtonSavesTheControlAndHasItRegenerated)
{
    struct Case
    {
        int32_t button;
        const char* label; // the label after the hit
        double width;      // its mock-up: characters two units wide, a fifth of a line of margin each side
    };
    const Case cases[] = {
        {1, "From the dialog", 31}, // the settings dialog changed the label
        {2, "Hello world", 23},
        {3, "Hello world", 23},
    };
    for (const Case& c : cases)
    {
        const Handle a = Control("kPushButton", 0, 0);
        // Changed behind the object's back: only a regeneration redraws the mock-up.
        Set(a, "label", "Hello world");
        const int resets = drawing.ResetCount(a);
        const double before = Real(a, "__fVisControlWidth");
        EXPECT_EQ(Hit(a, c.button), 0) << c.button;
        EXPECT_GT(drawing.ResetCount(a), resets) << c.button;
        EXPECT_EQ(Text(a, "label"), c.label) << c.button;
        EXPECT_NE(Real(a, "__fVisControlWidth"), before) << c.button;
        EXPECT_EQ(Real(a, "__fVisControlWidth"), c.width) << c.button;
    }
    EXPECT_EQ(dialogs.settings, 1);
}
} // namespace
