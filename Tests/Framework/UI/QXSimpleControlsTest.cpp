/*
 * Checks that the simple dialog controls create host items of the right kind and pass their
 * values, states and attributes through to the host and back. The fixture creates one dialog. Item
 * looks up the host's record for an id; when the record is missing, it records a failure and
 * returns a shared empty record so the test can go on. Most checks write on one side and read on
 * the other, which shows that getters read the host each time. The last tests remove host routines
 * or the owning dialog and check that the controls then leave both sides unchanged and answer
 * defaults.
 */
#include "DialogTestSupport.h"

namespace
{
using namespace QXFC::QXUI;

class SimpleControlsTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateDialog(TXString("Controls"), TXString("OK"), TXString("Cancel"), false));
    }
    StandIn::DialogItem& Item(int32_t id)
    {
        StandIn::DialogItem* item = host.Dialogs().FindItem(dialog.GetDialogID(), id);
        EXPECT_NE(item, nullptr) << "item " << id;
        // Because it is static, this one record is shared by every failed lookup, and writes to it
        // persist between them.
        static StandIn::DialogItem none;
        return item != nullptr ? *item : none;
    }
    RecordingDialog dialog;
};

TEST_F(SimpleControlsTest, ButtonsAndGroupBoxes)
{
    QXCheckButtonCtrl check(4);
    QXCheckGroupBoxCtrl checkGroup(5);
    QXRadioButtonCtrl radio(6);
    QXRadioGroupBoxCtrl radioGroup(7);
    QXGroupBoxCtrl group(8);
    QXPushButtonCtrl push(9);
    EXPECT_TRUE(check.CreateControl(&dialog, TXString("Check")));
    EXPECT_TRUE(checkGroup.CreateControl(&dialog, TXString("Check group"), true));
    EXPECT_TRUE(radio.CreateControl(&dialog, TXString("Radio")));
    EXPECT_TRUE(radioGroup.CreateControl(&dialog, TXString("Radio group"), false));
    EXPECT_TRUE(group.CreateControl(&dialog, TXString("Group"), true));
    EXPECT_TRUE(push.CreateControl(&dialog, TXString("Push")));

    // Each id must come out as the host kind that its control class asks for.
    const std::pair<int32_t, StandIn::ItemKind> kinds[] = {
        {4, StandIn::ItemKind::CheckBox},    {5, StandIn::ItemKind::CheckGroupBox},
        {6, StandIn::ItemKind::RadioButton}, {7, StandIn::ItemKind::RadioGroupBox},
        {8, StandIn::ItemKind::GroupBox},    {9, StandIn::ItemKind::PushButton}};
    for (const auto& [id, kind] : kinds)
        EXPECT_EQ(Item(id).kind, kind) << id;
    EXPECT_EQ(Item(5).text, "Check group");
    // The last argument of the group box's CreateControl shows up as the host item's flag.
    EXPECT_EQ(Item(8).flag, 1);

    check.SetState(true);
    checkGroup.SetState(true);
    radio.SetState(true);
    radioGroup.SetState(true);
    EXPECT_EQ(Item(4).value, 1);
    // This clears the host values directly. The getters below follow the host, so check and radio
    // read false, while the two untouched groups still read true.
    Item(4).value = 0;
    Item(6).value = 0;
    EXPECT_FALSE(check.GetState());
    EXPECT_TRUE(checkGroup.GetState());
    EXPECT_FALSE(radio.GetState());
    EXPECT_TRUE(radioGroup.GetState());

    check.SetThreeState(eCheckButtonCtrlState_Mixed);
    // Mixed is stored as 2, after 0 for off and 1 for on.
    EXPECT_EQ(Item(4).value, 2);
    EXPECT_EQ(check.GetThreeState(), eCheckButtonCtrlState_Mixed);

    // The control base forwards with the pair (layout, control).
    check.Enable(false);
    check.Show(false);
    check.SetHelpText(TXString("Help"));
    check.SetControlText(TXString("Renamed"));
    // With these flags, the host reports left and top bound and right not bound.
    check.SetEdgeBinding(true, false, true, false);
    check.AlignColumnEdge(2, eControlAlignModeShift);
    check.SetFocus();
    EXPECT_FALSE(check.IsEnabled());
    EXPECT_FALSE(check.IsVisible());
    EXPECT_EQ(Item(4).help, "Help");
    EXPECT_EQ(Item(4).text, "Renamed");
    EXPECT_TRUE(Item(4).bindLeft && Item(4).bindTop && !Item(4).bindRight);
    EXPECT_EQ(Item(4).alignColumn->group, 2);
    // Focus is kept on the host's dialog record, not on the item.
    EXPECT_EQ(host.Dialogs().Find(dialog.GetDialogID())->focus, 4);

    // Adding a control to a group anchors its placement to the group's id and registers it with
    // the dialog under its own id.
    group.AddFirstGroupControl(&radio);
    EXPECT_EQ(Item(6).placement.anchor, 8);
    EXPECT_EQ(dialog.GetControl(6), &radio);
}

TEST_F(SimpleControlsTest, TextAndNumberFields)
{
    QXStaticTextCtrl label(4);
    QXEditIntegerCtrl integer(5);
    QXEditRealCtrl real(6);
    QXEditTextCtrl text(7);
    label.CreateControl(&dialog, TXString("Label"), 12);
    integer.CreateControl(&dialog, 42, 8);
    real.CreateControl(&dialog, 2.5, 8, QXEditRealCtrl::kEditDimension);
    text.CreateControl(&dialog, TXString("start"), 20, 3);
    // The last argument of the label's CreateControl becomes the host item's width.
    EXPECT_EQ(Item(4).width, 12);
    EXPECT_EQ(Item(6).realType, QXEditRealCtrl::kEditDimension);

    label.SetStyle(eStaticTextCtrlStyle_Bold);
    EXPECT_EQ(Item(4).textStyle, eStaticTextCtrlStyle_Bold);

    EXPECT_EQ(integer.GetEditInteger(), 42);
    integer.SetEditInteger(-7);
    EXPECT_EQ(Item(5).text, "-7");
    Item(5).text = "seven";
    int32_t value = 99;
    // For text that is not a number, the reporting form fails and leaves its output as it was,
    // while the plain form answers 0.
    EXPECT_FALSE(integer.GetEditInteger(value));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(integer.GetEditInteger(), 0);
    integer.SelectContent();
    EXPECT_TRUE(Item(5).textSelected);

    EXPECT_EQ(real.GetEditReal(QXEditRealCtrl::kEditDimension), 2.5);
    // Setting a value with another type also changes the type that the host item holds.
    real.SetEditReal(0.125, QXEditRealCtrl::kEditAngle);
    EXPECT_EQ(Item(6).realType, QXEditRealCtrl::kEditAngle);
    EXPECT_EQ(real.GetEditReal(QXEditRealCtrl::kEditAngle), 0.125);

    // Host memory handles are counted before the text transfers, so the check at the end can see
    // that each one was released.
    const std::size_t handles = host.Memory().LiveHandles();
    TXString out;
    text.GetText255(out);
    EXPECT_EQ(out, TXString("start"));
    TXString longText;
    longText.SetEqual('x', 300);
    // The 255 form cuts the 300 characters to 255, while the multiline form below keeps all 300.
    text.SetText255(longText);
    EXPECT_EQ(Item(7).text.size(), 255u);
    text.SetMultilineText(longText);
    EXPECT_EQ(Item(7).text.size(), 300u);
    text.GetMultilineText(out);
    EXPECT_EQ(out.GetLength(), 300u);
    text.SelectContent();
    text.DeselectContent();
    EXPECT_FALSE(Item(7).textSelected);
    EXPECT_EQ(host.Memory().LiveHandles(), handles); // every handle of the transfers is gone
}

TEST_F(SimpleControlsTest, MultilineTextWithoutHostMemoryLeavesBothSidesAlone)
{
    QXEditTextCtrl text(7);
    text.CreateControl(&dialog, TXString("kept"), 20, 3);
    // Without the host's handle routine, the text never reaches the host, so the item keeps its
    // first text.
    host.Routines().Remove<HXRow_NewHandle>();
    text.SetMultilineText(TXString("never arrives"));
    EXPECT_EQ(Item(7).text, "kept");

    // Without the host's read routine, the output string is left as the caller passed it.
    host.Routines().Remove<HXRow_GetMultilineText>();
    TXString out("mine");
    text.GetMultilineText(out);
    EXPECT_EQ(out, TXString("mine"));
}

TEST_F(SimpleControlsTest, AttributePopups)
{
    QXColorButtonCtrl button(4);
    QXColorPopupCtrl color(5);
    QXColorPopupCustomCtrl custom(6);
    QXPatternPopupCtrl pattern(7);
    QXLineAttributePopupCtrl attribute(8);
    QXLineStylePopupCtrl style(9);
    QXLineWeightPopupCtrl weight(10);
    QXMarkerPopupCtrl marker(11);
    const bool created[] = {button.CreateControl(&dialog),    color.CreateControl(&dialog),
                            custom.CreateControl(&dialog),    pattern.CreateControl(&dialog),
                            attribute.CreateControl(&dialog), style.CreateControl(&dialog),
                            weight.CreateControl(&dialog),    marker.CreateControl(&dialog)};
    for (bool c : created)
        EXPECT_TRUE(c);
    EXPECT_EQ(Item(4).kind, StandIn::ItemKind::ColorButton);
    EXPECT_EQ(Item(11).kind, StandIn::ItemKind::MarkerPopup);

    // A new color button reads black.
    EXPECT_EQ(button.GetColor(), (RGBColor{0, 0, 0}));
    button.SetColor({1, 2, 3});
    EXPECT_EQ(button.GetColor(), (RGBColor{1, 2, 3}));

    const RGBColor white{65535, 65535, 65535};
    // The popup holds a palette index, and reading converts it back to the same color.
    color.SetSelectedColor(white);
    EXPECT_EQ(Item(5).colorIndex, 215); // the stand-in palette's white
    EXPECT_EQ(color.GetSelectedColor(), white);
    custom.SetSelectedColor(43);
    EXPECT_EQ(custom.GetSelectedColor(), 43);

    pattern.SetSelectedPattern(6, white, RGBColor{0, 0, 0});
    short p = 0;
    // back starts at 9, 9, 9 so that the check shows the getter overwrites it.
    RGBColor fore{}, back{9, 9, 9};
    pattern.GetSelectedPattern(p, fore, back);
    EXPECT_EQ(p, 6);
    EXPECT_EQ(fore, white);
    EXPECT_EQ(back, (RGBColor{0, 0, 0}));

    // A negative line style comes back unchanged.
    attribute.SetSelectedAttribute(-3, 14);
    short s = 0, w = 0;
    attribute.GetSelectedAttribute(s, w);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(w, 14);
    style.SetSelectedLineStyle(2);
    weight.SetSelectedLineWeight(7);
    EXPECT_EQ(style.GetSelectedLineStyle(), 2);
    EXPECT_EQ(weight.GetSelectedLineWeight(), 7);

    const SMarkerStyle arrow{3, 15, 0.125, 0.25, 1, 0.5};
    // Every field of the marker style must survive the round trip.
    marker.SetSelectedItem(arrow);
    SMarkerStyle read{};
    marker.GetSelectedItem(read);
    EXPECT_EQ(read, arrow);

    EXPECT_FALSE(style.IsClassChoiceSelected());
    style.SelectClassChoice(true); // not offered yet
    EXPECT_FALSE(style.IsClassChoiceSelected());
    // Offering the class choice first is what lets the selection below take effect.
    style.ShowByClassChoice();
    style.SelectClassChoice(true);
    EXPECT_TRUE(style.IsClassChoiceSelected());
}

TEST_F(SimpleControlsTest, SliderPictureClassAndImagePopups)
{
    QXSliderCtrl slider(4);
    QXPictureCtrl image(5), picture(6);
    QXChooseClassPopupCtrl classes(7);
    QXThumbnailPopupCtrl thumbnails(8);
    slider.CreateControl(&dialog, 30);
    image.CreateControl(&dialog, TXString("/images/door.png"));
    picture.CreateControl(&dialog, 64, 48);
    classes.CreateControl(&dialog, 20);
    thumbnails.CreateControl(&dialog);

    // The slider starts at the value given to CreateControl.
    EXPECT_EQ(slider.GetSliderValue(), 30);
    slider.SetSliderValue(55);
    slider.SetSliderLiveUpdate(true);
    EXPECT_EQ(Item(4).value, 55);
    EXPECT_TRUE(Item(4).liveUpdate);

    EXPECT_EQ(Item(5).imagePath, "/images/door.png");
    EXPECT_EQ(Item(6).width, 64);
    picture.SetImage(TXString("/images/window.png"));
    EXPECT_EQ(Item(6).imagePath, "/images/window.png");

    // A class the drawing lacks and the popup does not list is proposed, then selected.
    EXPECT_EQ(classes.GetSelectedIndex(), -1);
    classes.InsertProposedClass(TXString("Walls"));
    // Walls comes first, at index 0, and Doors goes after it at index 1, where the selection
    // lands.
    classes.SetSelectedClass(TXString("Doors"));
    EXPECT_EQ(Item(7).choices, (std::vector<std::string>{"Walls", "Doors"}));
    EXPECT_EQ(classes.GetSelectedIndex(), 1);
    TXString selected;
    classes.GetSelectedClass(selected);
    EXPECT_EQ(selected, TXString("Doors"));
    classes.SelectIndex(0);
    EXPECT_EQ(classes.GetSelectedIndex(), 0);

    const intptr_t object = 0x1000; // a drawing object's handle, as the popup keeps it
    const auto absent = object + 8;
    thumbnails.AddImage(object);
    thumbnails.AddImageFromResource(300, 0);
    EXPECT_EQ(Item(8).images[1].index, 1); // 1-based in the host
    EXPECT_EQ(thumbnails.GetItemsCount(), 2);
    // Lookups by object are 0-based. A handle that was never added gives -1, and selecting it
    // fails and leaves no selection.
    EXPECT_EQ(thumbnails.GetObjectItemIndex(object), 0);
    EXPECT_EQ(thumbnails.GetObjectItemIndex(absent), -1);
    EXPECT_FALSE(thumbnails.SelectItem(absent));
    EXPECT_EQ(thumbnails.GetSelectedItemIndex(), -1);
    EXPECT_TRUE(thumbnails.SelectItem(object));
    EXPECT_EQ(thumbnails.GetSelectedItemIndex(), 0);
    EXPECT_EQ(thumbnails.GetSelectedItem(), object);
    EXPECT_EQ(thumbnails.GetItemObject(0u), object);
    // The unsigned overload selects by index rather than by object.
    EXPECT_TRUE(thumbnails.SelectItem(1u));
    EXPECT_TRUE(thumbnails.RemoveItem(1u));
    // An index past the items returns false and removes nothing.
    EXPECT_FALSE(thumbnails.RemoveItem(5u));
    thumbnails.RemoveAllImages();
    EXPECT_EQ(thumbnails.GetItemsCount(), 0);
}

TEST_F(SimpleControlsTest, ControlsWithoutAnOwnerDoNothingAndAnswerDefaults)
{
    // Creates check box 4 directly in the host, and its value is set to 1 next, so a host item
    // exists that no control object owns.
    HX_CreateCheckBox(cbp(), dialog.GetDialogID(), 4, reinterpret_cast<const unsigned char*>("\x01x"));
    Item(4).value = 1;
    QXCheckButtonCtrl check(4);
    QXEditIntegerCtrl integer(5);
    QXEditTextCtrl text(6);
    QXThumbnailPopupCtrl thumbnails(7);
    QXChooseClassPopupCtrl classes(8);
    QXGroupBoxCtrl group(9);

    // A null dialog makes creation fail and leaves the control without an owner, so the calls
    // below change nothing in the host.
    EXPECT_FALSE(check.CreateControl(nullptr, TXString("no dialog")));
    check.SetState(false);
    check.Enable(false);
    check.SetFocus();
    // An unowned control answers false for state and for enabling, though the host item holds 1
    // and is enabled.
    EXPECT_FALSE(check.GetState());
    EXPECT_FALSE(check.IsEnabled());
    EXPECT_EQ(Item(4).value, 1);
    EXPECT_TRUE(Item(4).enabled);
    EXPECT_EQ(integer.GetEditInteger(), 0);
    TXString out("mine");
    text.GetText255(out);
    text.GetMultilineText(out);
    text.SetMultilineText(TXString("lost"));
    // Neither the reads nor the write touched the caller's string.
    EXPECT_EQ(out, TXString("mine"));
    EXPECT_EQ(thumbnails.GetObjectItemIndex(1), -1);
    EXPECT_FALSE(thumbnails.SelectItem(intptr_t{1}));
    // Unowned popups report no selection and ignore a request to set one.
    EXPECT_EQ(classes.GetSelectedIndex(), -1);
    classes.SetSelectedClass(TXString("Doors"));
    // An unowned group registers nothing with the dialog.
    group.AddFirstGroupControl(&check);
    EXPECT_EQ(dialog.GetControl(4), nullptr);
}
} // namespace
