// Layers, viewports, story links, object variables, attributes and classes
// of the drawing.
#include "Drawing/Drawing.h"

namespace StandIn
{
namespace
{
// Keys under which LayerOf, VariablesOf and LinkToStory keep their per-object data; a value stored
// under one key is read back only through the same key.
constexpr const char* kLayerKey = "layer";
constexpr const char* kVariablesKey = "variables";
constexpr const char* kStoryKey = "story";
} // namespace

// An empty name skips the uniqueness check. The layer type is stored as a short object variable
// only when the one-argument CreateLayer returns a layer, so a refused name or failed creation
// yields null with nothing stored.
Handle Drawing::CreateLayer(std::string_view name, int16_t layerType)
{
    // A name another object carries cannot be the layer's.
    if (!name.empty() && Named(name) != nullptr) return nullptr;
    Handle layer = CreateLayer(name);
    if (layer != nullptr) SetVariable(layer, kVarLayerType, VariableValue::Of(kVariableShort, layerType));
    return layer;
}

LayerData* Drawing::LayerOf(Handle h)
{
    // Only layer nodes carry LayerData; DataOr makes a default one on the first ask and returns
    // that same one afterwards.
    if (TypeOf(h) != kLayerNode) return nullptr;
    return DataOr<LayerData>(h, kLayerKey, [] { return LayerData(); });
}

ObjectVariables* Drawing::VariablesOf(Handle h)
{
    // The variable map is made on the first ask: a layer's starts as LayerVariables(kDesignLayer),
    // any other object's starts empty. A null from DataOr is passed on, and GetVariable and
    // SetVariable then report failure.
    const bool layer = TypeOf(h) == kLayerNode;
    return DataOr<ObjectVariables>(
        h, kVariablesKey, [layer] { return layer ? LayerVariables(kDesignLayer) : ObjectVariables(); });
}

bool Drawing::GetVariable(Handle h, short variable, VariableValue& value)
{
    ObjectVariables* variables = VariablesOf(h);
    if (variables == nullptr) return false;
    // A stored value always wins, so an expanded name set explicitly hides the fallback below.
    auto found = variables->find(variable);
    if (found != variables->end())
    {
        value = found->second.Value();
        return true;
    }
    // A layer's expanded name is its name until one is given.
    if (variable == kVarLayerExpandedName && TypeOf(h) == kLayerNode)
    {
        value = VariableValue::Text(NameOf(h));
        return true;
    }
    // Unknown variables leave value untouched.
    return false;
}

bool Drawing::SetVariable(Handle h, short variable, const VariableValue& value)
{
    ObjectVariables* variables = VariablesOf(h);
    if (variables == nullptr) return false;
    (*variables)[variable] = StoredVariable::Of(value);
    return true;
}

Handle Drawing::CreateViewport(Handle layer, double scale)
{
    if (TypeOf(layer) != kLayerNode) return nullptr;
    Handle viewport = CreateObject(kViewportNode, layer);
    if (viewport == nullptr) return nullptr;
    // Each viewport gets an auxiliary group of its own, and its scale is kept as a real object
    // variable.
    CreateAuxObject(kGroupNode, viewport);
    SetVariable(viewport, kVarViewportScale, VariableValue::Of(kVariableReal, scale));
    return viewport;
}

Handle Drawing::LinkToStory(Handle layer, Handle story)
{
    LayerData* data = LayerOf(layer);
    // Both the layer and the story must be in the drawing. The link is a data node auxiliary to
    // the layer, holding the story handle; a second call makes another link and the layer's
    // storyLink then names the newest.
    if (data == nullptr || !Contains(story)) return nullptr;
    Handle link = CreateAuxObject(kDataNode, layer);
    if (link == nullptr) return nullptr;
    Find(link)->SetProperty(kStoryKey) = story;
    data->storyLink = link;
    return link;
}

Handle Drawing::StoryOf(Handle link)
{
    const Handle* story = Data<Handle>(link, kStoryKey);
    // Null when the link holds no story or the story has since left the drawing.
    return story != nullptr && Contains(*story) ? *story : nullptr;
}

const AttributeRecord* Drawing::AttributesOf(Handle h)
{
    DrawingObject* object = Find(h);
    if (object == nullptr) return nullptr;
    if (!object->attributes)
    {
        // Objects without a record share one copy of the defaults. A new copy is made only when
        // the defaults differ by value from the shared one. For example, two objects asked before
        // any change share one record; after the defaults change, the next object gets a fresh
        // copy while the first two keep the old one.
        if (mSharedDefaults == nullptr || !(*mSharedDefaults == mDefaults))
            mSharedDefaults = std::make_shared<AttributeRecord>(mDefaults);
        object->attributes = mSharedDefaults;
    }
    return object->attributes.get();
}

AttributeRecord* Drawing::EditAttributes(Handle h)
{
    DrawingObject* object = Find(h);
    if (object == nullptr) return nullptr;
    // Another holder (the defaults or another object) keeps the record as it is.
    if (!object->attributes)
        object->attributes = std::make_shared<AttributeRecord>(mDefaults);
    else if (object->attributes.use_count() > 1)
        object->attributes = std::make_shared<AttributeRecord>(*object->attributes);
    return object->attributes.get();
}

bool Drawing::DeleteClass(int32_t index)
{
    // A failed removal leaves nodes and objects untouched. Otherwise the class's node is deleted
    // and every object of that class falls back to kNoneClass.
    if (!mClasses.Remove(index)) return false;
    if (auto node = mClassNodes.find(index); node != mClassNodes.end())
    {
        Delete(node->second);
        mClassNodes.erase(node);
    }
    mPool.ForEach(
        [index](DrawingObject& object)
        {
            if (object.classIndex == index) object.classIndex = ClassTable::kNoneClass;
        });
    return true;
}

Handle Drawing::ClassNode(int32_t index)
{
    // Nodes are made lazily, at most one per valid index, and cached in mClassNodes until
    // DeleteClass.
    if (!mClasses.Valid(index)) return nullptr;
    if (auto node = mClassNodes.find(index); node != mClassNodes.end()) return node->second;
    // Left out of the name index: the class table keeps the name.
    Handle node = CreateObject(kClassDefNode, nullptr);
    if (node == nullptr) return nullptr;
    Find(node)->classIndex = index; // the class it stands for, which also gives its name
    mClassNodes[index] = node;
    return node;
}

Handle Drawing::NamedObjectOrClass(std::string_view name)
{
    // An object's name takes precedence over a class of the same name; a negative Find result
    // means no class.
    if (Handle h = Named(name)) return h;
    const int32_t index = mClasses.Find(name);
    return index >= 0 ? ClassNode(index) : nullptr;
}
} // namespace StandIn
