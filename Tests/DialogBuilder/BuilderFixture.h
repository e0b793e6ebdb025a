// A design layer in a fresh stand-in drawing with the module registered, so
// that control objects are created and regenerated through the module's own
// object type, as the host does it.
#pragma once

#include "../Framework/Objects/ObjectsFixture.h"

#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "Entry/PluginMain.h"
#include "Framework/Host/CInvalidationPause.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXParametricObj.h"

#include <string>
#include <vector>

class BuilderTest : public ObjectsTest
{
protected:
    BuilderTest()
    {
        layer = Layer("Dialog");
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
    }

    using Obj = QXFC::QXObjects::QXParametricObj;
    static Obj P(Handle h) { return Obj(h); }

    // A new control of that kind at (x, y), regenerated as the host does on creation
    // and again after its kind is set.
    Handle Control(const char* kind, double x = 0, double y = 0, const char* name = nullptr)
    {
        Obj made("DialogBuilderControl", QXFC::Math::QXPoint2D(x, y), 0);
        if (kind != nullptr) made.SetParamString("type", kind);
        if (name != nullptr) made.SetParamString("constName", name);
        made.ResetObject();
        return made;
    }
    static std::string Text(Handle h, const char* param) { return P(h).GetParamString(param).GetCharPtr(); }
    static int32_t Long(Handle h, const char* param) { return P(h).GetParamLong(param); }
    static double Real(Handle h, const char* param) { return P(h).GetParamReal(param); }
    static void Set(Handle h, const char* param, const char* value) { P(h).SetParamString(param, value); }
    static QXFC::Math::QXPoint2D Position(Handle h)
    {
        QXFC::Math::QXTransformMatrix m;
        P(h).GetObjectMatrix(m);
        return {m.GetOffset().x, m.GetOffset().y};
    }
    // Static texts holding the ids from FIRST to LAST (named k and their id),
    // regenerated as one batch as an import does (each alone would walk the
    // whole layer); in id order.
    std::vector<Handle> ControlsWithIDs(int32_t first, int32_t last)
    {
        std::vector<Handle> made;
        CInvalidationPause off;
        for (int32_t id = first; id <= last; ++id)
        {
            Obj control("DialogBuilderControl", QXFC::Math::QXPoint2D(0, 0), 0);
            control.SetParamString("type", "kStaticText");
            control.SetParamString("constName", ("k" + std::to_string(id)).c_str());
            control.SetParamLong("id", id);
            made.push_back(control);
        }
        DialogBuilder::Controls::CLayerSnapshot::Scope scope(layer);
        for (Handle h : made)
            P(h).ResetObject();
        off.End();
        return made;
    }
    // The parametric objects of a format on the layer, in layer order.
    std::vector<Handle> OnLayer(const char* format)
    {
        std::vector<Handle> found;
        for (Handle h : drawing.Find(layer)->members)
            if (Obj::IsParametricObject(h, format)) found.push_back(h);
        return found;
    }

    Handle layer = nullptr;
    QXFC::MemoryManagerFrame frame;
};
