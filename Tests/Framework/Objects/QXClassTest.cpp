/*
 * Exercises QXPattern and the QXClass, QXClassAttr and QXDocument wrappers against the fixture's
 * drawing. A pattern remembers whether it was built from a 16-bit pen value or a 32-bit fill
 * value. Solid is 2 for pens and 1 for fills, only negative pen values are dashes, and reading a
 * pattern at the other width yields 0. Class lookups go by case-insensitive name or by index,
 * reject 64-character names, and answer fixed fallbacks once the host routines are removed.
 */
#include "ObjectsFixture.h"

#include "Framework/Objects/QXClass.h"
#include "Framework/Objects/QXDocument.h"

using namespace QXFC::QXObjects;
using QXFC::Tools::CRGBColor;

namespace
{
TEST_F(ObjectsTest, PatternEncodings)
{
    struct Case
    {
        QXPattern pattern;
        bool none, solid, dash;
    } cases[] = {
        {QXPattern(short(0)), true, false, false},   {QXPattern(int32_t(0)), true, false, false},
        {QXPattern(short(2)), false, true, false},   {QXPattern(int32_t(2)), false, false, false},
        {QXPattern(int32_t(1)), false, true, false}, {QXPattern(short(1)), false, false, false},
        {QXPattern(short(-3)), false, false, true},  {QXPattern(int32_t(-3)), false, false, false},
    };
    for (const Case& c : cases)
    {
        // The failure message prints both widths of the pattern.
        EXPECT_EQ(c.pattern.IsNonePattern(), c.none) << int32_t(c.pattern) << "/" << short(c.pattern);
        EXPECT_EQ(c.pattern.IsSolidPattern(), c.solid) << int32_t(c.pattern) << "/" << short(c.pattern);
        EXPECT_EQ(c.pattern.IsDashPattern(), c.dash) << int32_t(c.pattern) << "/" << short(c.pattern);
    }
    // A value read at the width it was not built with comes back as 0.
    EXPECT_EQ(short(QXPattern(int32_t(7))), 0);
    EXPECT_EQ(int32_t(QXPattern(short(7))), 0);

    QXPattern pen(short(-5));
    pen.SetSolidPattern();
    // SetSolidPattern picks the solid value of the pattern's own width, which is 2 for a pen.
    EXPECT_EQ(short(pen), 2);
    pen.SetNonePattern();
    EXPECT_EQ(short(pen), 0);
    QXPattern fill(int32_t(-5));
    fill.SetSolidPattern();
    // For a fill it picks 1, and the fill still reads 0 as a short.
    EXPECT_EQ(int32_t(fill), 1);
    EXPECT_EQ(short(fill), 0);
    fill.SetNonePattern();
    EXPECT_EQ(int32_t(fill), 0);
}

TEST_F(ObjectsTest, DefinitionPatternsNameTheirDefinitionObject)
{
    // Before any definition object is made here, -2 answers true to all four definition tests.
    const QXPattern any(int32_t(-2));
    EXPECT_TRUE(any.IsHatchPattern());
    EXPECT_TRUE(any.IsGradientPattern());
    EXPECT_TRUE(any.IsImagePattern());
    EXPECT_TRUE(any.IsTilePattern());

    const short types[] = {66, 120, 119, 108};
    for (short type : types)
    {
        const Handle definition = drawing.CreateObject(type, nullptr);
        // A fill pattern names its definition by the negated index of that object. Each created
        // type must answer true only to its own predicate.
        const QXPattern p(int32_t(-drawing.Find(definition)->index));
        EXPECT_EQ(p.IsHatchPattern(), type == 66) << type;
        EXPECT_EQ(p.IsGradientPattern(), type == 120) << type;
        EXPECT_EQ(p.IsImagePattern(), type == 119) << type;
        EXPECT_EQ(p.IsTilePattern(), type == 108) << type;
    }
    // An index with no object behind it matches none of the four.
    const QXPattern missing(int32_t(-5000));
    EXPECT_FALSE(missing.IsHatchPattern() || missing.IsGradientPattern() || missing.IsImagePattern() ||
                 missing.IsTilePattern());
    // Pen values and non-negative fills never count as definitions, and neither does the most
    // negative fill value.
    const QXPattern pen(short(-2));
    EXPECT_FALSE(pen.IsHatchPattern());
    EXPECT_FALSE(QXPattern(int32_t(1)).IsTilePattern());
    EXPECT_FALSE(QXPattern(int32_t(INT32_MIN)).IsTilePattern());
}

TEST_F(ObjectsTest, ClassesByNameAndIndex)
{
    const QXClass walls(TXString("Walls"));
    EXPECT_TRUE(walls.IsValidClass());
    EXPECT_EQ(walls.GetClassName(), TXString("Walls"));
    // Lookup ignores case, so "WALLS" and "walls" both find the class created as "Walls".
    EXPECT_EQ(int32_t(QXClass(TXString("WALLS"))), int32_t(walls));
    EXPECT_EQ(QXClass::GetClassIDByName(TXString("walls")), int32_t(walls));
    // Walls is the last class made, so its index is the maximum.
    EXPECT_EQ(QXClass::GetMaxClassIndex(), int32_t(walls));
    EXPECT_TRUE(QXClass::IsValidClassName(TXString("Walls")));
    EXPECT_FALSE(QXClass::IsValidClassName(TXString("Roofs")));
    // Class 0 is none and class 1 is the dimension class.
    EXPECT_EQ(QXClass::GetNoneClassIndex(), 0);
    EXPECT_EQ(QXClass::GetDimensionClassIndex(), 1);
    const int32_t guides = QXClass::AddGuidesClass();
    EXPECT_EQ(QXClass(guides).GetClassName(), TXString("Guides"));

    QXClass(walls).SetThisClassAsDefault();
    EXPECT_EQ(QXClass::GetDefaultClass(), int32_t(walls));
    QXClass doomed(TXString("Doomed"));
    // After deletion the index no longer names a valid class, while other indices stay valid.
    doomed.DeleteThisClass();
    EXPECT_FALSE(doomed.IsValidClass());
    EXPECT_TRUE(QXClass::IsValidClassIndex(walls));
}

TEST_F(ObjectsTest, NamesTheHostCannotTakeNeverLandOnClassZero)
{
    const TXString long64 = Repeat('c', 64);
    // At 63 characters an unknown name is simply absent. At 64 characters it cannot be a class
    // name at all, yet neither lookup returns 0.
    EXPECT_EQ(QXClass::GetClassIDByName(Repeat('c', 63)), -1); // a fitting name that is absent
    EXPECT_EQ(QXClass::GetClassIDByName(long64), -1);
    EXPECT_FALSE(QXClass::IsValidClassName(long64));
    EXPECT_TRUE(QXClass::IsValidClassIndex(0));

    // The name constructor falls back to the host's active class.
    const QXClass walls(TXString("Walls"));
    QXClass(walls).SetThisClassAsDefault();
    // The 64-character name falls back to the default class set just above and creates no class.
    // The 63-character name is created under its own index.
    EXPECT_EQ(int32_t(QXClass(long64)), int32_t(walls));
    EXPECT_EQ(drawing.Classes().Find(long64.GetCharPtr()), -1);
    const QXClass fitting(Repeat('c', 63));
    EXPECT_EQ(int32_t(fitting), drawing.Classes().Find(Repeat('c', 63).GetCharPtr()));
}

TEST_F(ObjectsTest, EmptyClassNamesAreNotAskedAbout)
{
    // The lambda can reach a static counter without a capture. The counter must be reset because
    // it outlives each run.
    static int asked = 0;
    asked = 0;
    host.Routines().Install<HXRow_ClassNameToID>(
        [](const unsigned char*) -> intptr_t
        {
            ++asked;
            return 0;
        });
    // An empty name is rejected before the host routine is called. The routine answers 0 for "x",
    // and that still counts as a valid class.
    EXPECT_FALSE(QXClass::IsValidClassName(TXString()));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QXClass::IsValidClassName(TXString("x")));
    EXPECT_EQ(asked, 1);
}

TEST_F(ObjectsTest, ClassAttributes)
{
    const QXClass walls(TXString("Walls"));
    QXClassAttr attr = walls.GetClassAttribs();
    // The host record is overwritten after attr was taken. The checks below show that
    // SetPenForeColor changes only the pen foreground and leaves the other three colours as
    // written.
    drawing.Classes().At(walls)->colors = {1, 2, 3, 4};
    attr.SetPenForeColor(CRGBColor(255, 0, 0));
    const HXColorRecord& colors = drawing.Classes().At(walls)->colors;
    EXPECT_EQ(colors.fillFore, 1);
    EXPECT_EQ(colors.fillBack, 2);
    EXPECT_EQ(colors.penBack, 4);
    EXPECT_EQ(attr.GetPenForeColor(), CRGBColor(255, 0, 0));
    attr.SetFillBackColor(CRGBColor(0, 0, 255));
    EXPECT_EQ(attr.GetFillBackColor(), CRGBColor(0, 0, 255));
    // Setting the fill background leaves the pen foreground set before it.
    EXPECT_EQ(attr.GetPenForeColor(), CRGBColor(255, 0, 0));

    attr.SetLineWeightInMils(25);
    EXPECT_EQ(attr.GetLineWeightInMils(), 25);
    attr.SetPenPattern(QXPattern(short(-6)));
    EXPECT_TRUE(attr.GetPenPattern().IsDashPattern());
    attr.SetFillPattern(QXPattern(int32_t(0)));
    EXPECT_TRUE(attr.GetFillPattern().IsNonePattern());
    attr.SetMarker(4, 12, -30);
    short v1 = 0, v2 = 0;
    // GetMarker returns the style and fills the two values through its references.
    EXPECT_EQ(attr.GetMarker(v1, v2), 4);
    EXPECT_EQ(v1, 12);
    EXPECT_EQ(v2, -30);
    attr.SetGeneralTexture(77);
    attr.SetUseGeneralTexture(true);
    EXPECT_EQ(attr.GetGeneralTexture(), 77);
    // Turning general texture on reaches the host class record.
    EXPECT_TRUE(drawing.Classes().At(walls)->useTexture);

    QXClass(walls).SetUseGraphics(true);
    EXPECT_TRUE(walls.GetUseGraphics());
    QXClass(walls).SetClassVisible(EClassVisibility(2));
    EXPECT_EQ(walls.IsClassVisible(), 2);
}

TEST_F(ObjectsTest, AHostWithoutClassRoutinesAnswersItsDefaults)
{
    // With no routines and no SDK pointer, each call answers its own fallback. Lookups and the
    // special indices give -1, visibility gives 999, and both the maximum index and the name
    // constructor give 0.
    host.Routines().Clear();
    gSDK = nullptr;
    EXPECT_EQ(QXClass::GetClassIDByName(TXString("Walls")), -1);
    EXPECT_EQ(QXClass::GetDimensionClassIndex(), -1);
    EXPECT_EQ(QXClass::GetNoneClassIndex(), -1);
    EXPECT_EQ(QXClass(3).IsClassVisible(), 999);
    EXPECT_EQ(QXClass::GetMaxClassIndex(), 0);
    short v1 = 5, v2 = 5;
    // The marker outputs are zeroed even when nothing can be read.
    EXPECT_EQ(QXClass(3).GetClassAttribs().GetMarker(v1, v2), 0);
    EXPECT_EQ(v1, 0);
    EXPECT_EQ(v2, 0);
    EXPECT_FALSE(QXClass(3).EditWithUI());
    EXPECT_EQ(int32_t(QXClass(TXString("Walls"))), 0);
}

TEST_F(ObjectsTest, ClassDialogs)
{
    const QXClass walls(TXString("Walls"));
    EXPECT_TRUE(QXClass(walls).EditWithUI());
    TXString name("Roofs");
    EXPECT_TRUE(QXClass::CreateClassWithUI(name));
    // When the dialog keeps the name, the class is created as given.
    EXPECT_EQ(name, TXString("Roofs"));
    EXPECT_GE(QXClass::GetClassIDByName(name), 0);
    drawing.Classes().Dialogs().name = "Stairs";
    // A name set in the dialog replaces the caller's name.
    EXPECT_TRUE(QXClass::CreateClassWithUI(name));
    EXPECT_EQ(name, TXString("Stairs"));
    drawing.Classes().Dialogs().confirm = false;
    // A cancelled dialog makes both calls return false.
    EXPECT_FALSE(QXClass(walls).EditWithUI());
    EXPECT_FALSE(QXClass::CreateClassWithUI(name));
}

TEST_F(ObjectsTest, MetricUnitsLieWithinATenThousandth)
{
    // A factor counts as metric when it is 25.4 times a power of ten, within a ten-thousandth.
    // 254.00009 is off by 0.00009 and is metric, 2.5402 is off by 0.0002 and is not, and 1 and 12
    // are not such multiples at all.
    struct Case
    {
        double factor;
        bool metric;
    } cases[] = {{25.4, true},     {25.40005, true},  {25.4002, false}, {1.0, false},
                 {0.000254, true}, {254.00009, true}, {2.5402, false},  {12.0, false}};
    for (const Case& c : cases)
    {
        drawing.Variables().SetValue<double>(152, c.factor);
        EXPECT_EQ(QXDocument::IsCurrentDocumentInMetricUnits(), c.metric) << c.factor;
    }
    // Without the program-variable routine the answer is false.
    host.Routines().Remove<HXRow_GetProgramVariable>();
    EXPECT_FALSE(QXDocument::IsCurrentDocumentInMetricUnits());
}

TEST_F(ObjectsTest, DocumentSelectionAndHeader)
{
    const Handle layer = Layer("L");
    // The first member of the drawing header is the first layer.
    EXPECT_EQ(QXDocument::GetDrawingHeaderFristMember(), layer);
    EXPECT_EQ(QXDocument::GetFirstSelectedObject(), nullptr);
    Line(0, 0, 1, 1);
    const Handle b = Line(0, 0, 2, 2);
    // Selection is set directly on the drawing object, and DeselectAll clears it.
    drawing.Find(b)->selected = true;
    EXPECT_EQ(QXDocument::GetFirstSelectedObject(), b);
    QXDocument::DeselectAll();
    EXPECT_EQ(QXDocument::GetFirstSelectedObject(), nullptr);
}
} // namespace
