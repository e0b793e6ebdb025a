// The controls of one design layer as a graph: each node may have a first
// child (inside a group-like control), a right and a bottom neighbour. The
// neighbours come from the records' neighbour UUIDs; the first child and the
// root are found by place. Listeners receive the controls or the relations.
#pragma once

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Library/CornerIndex.h"
#include "Framework/Math/QXRectangle2D.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace DialogBuilder::Library
{
using Controls::CDBControl;

class IElementsListener
{
public:
    virtual ~IElementsListener() = default;
    virtual void StartTraversing() {}
    virtual void EndTraversing() {}
    virtual void Element(CDBControl* control) = 0;
};

class IElementRelationsListener
{
public:
    virtual ~IElementRelationsListener() = default;
    virtual void StartTraversing() {}
    virtual void EndTraversing() {}
    virtual void ElementFirstChild(CDBControl* parent, CDBControl* control, CDBControl* firstChild) = 0;
    virtual void ElementRight(CDBControl* parent, CDBControl* control, CDBControl* right) = 0;
    virtual void ElementBottom(CDBControl* parent, CDBControl* control, CDBControl* bottom) = 0;
};

class CLayerTraverser
{
public:
    struct SNode
    {
        uint32_t ID = 0;
        std::size_t index = 0; // in the order the layer gave the nodes
        SNode* parent = nullptr;
        SNode* right = nullptr;
        SNode* bottom = nullptr;
        SNode* firstChild = nullptr;
        std::unique_ptr<CDBControl> control;
        QXFC::Math::QXRectangle2D bounds;
        bool visited = false;
    };

    explicit CLayerTraverser(TQObjectHandle layer);
    virtual ~CLayerTraverser();
    CLayerTraverser(const CLayerTraverser&) = delete;
    CLayerTraverser& operator=(const CLayerTraverser&) = delete;

    CDBControl* GetFirstItem() const;
    void RunElementsByArray(IElementsListener* listener);
    void RunElementsByRelation(IElementsListener* listener);
    void RunRelationsByRelation(IElementRelationsListener* listener);
    void RunRelationsByArray(IElementRelationsListener* listener);
    uint32_t GetMaxID() const;
    void ResetAllObjects();

    // Node identifiers: 0 names no node.
    uintptr_t GetFirstControlID() const { return Id(fFirst); }
    uintptr_t GetFirstChildControlID(uintptr_t node) const;
    uintptr_t GetRightControlID(uintptr_t node) const;
    uintptr_t GetBottomControlID(uintptr_t node) const;
    CDBControl* GetControlByID(uintptr_t node) const;
    std::size_t GetControlsCount() const { return fNodes.size(); }
    // Null for an index at or past the count.
    CDBControl* GetControlAt(std::size_t index) const;
    void BuildElementsGraph();
    // Takes the controls no relation reaches (from the first item) out of every
    // walk and answers them, in ascending ID order; they stay owned here.
    std::vector<CDBControl*> DropUnreached();

    const std::vector<std::unique_ptr<SNode>>& Nodes() const { return fNodes; }
    SNode* FirstNode() const { return fFirst; }

private:
    static uintptr_t Id(const SNode* node) { return reinterpret_cast<uintptr_t>(node); }
    const SNode* Node(uintptr_t id) const;
    // One mark per node, by its index, for a walk.
    std::vector<bool> Unseen() const;
    SNode* FindTopLeft(const QXFC::Math::QXRectangle2D* within) const;
    void Link(SNode* parent, SNode* start);
    void ReportRelations(IElementRelationsListener& listener, const SNode& node) const;

    SNode* fFirst = nullptr;
    std::vector<std::unique_ptr<SNode>> fNodes;
    // The nodes' top-left corners by their place in fNodes, while the graph is built.
    std::unique_ptr<CCornerIndex> fCorners;
    std::vector<std::unique_ptr<SNode>> fDropped;
    // Keyed by the UUID the node's own control holds: no copy of it.
    struct SUUIDHash
    {
        std::size_t operator()(const TXString* uuid) const { return Controls::NoCaseHash()(*uuid); }
    };
    struct SUUIDEqual
    {
        bool operator()(const TXString* a, const TXString* b) const
        {
            return Controls::NoCaseEqual()(*a, *b);
        }
    };
    std::unordered_map<const TXString*, SNode*, SUUIDHash, SUUIDEqual> fByUUID;
};

// The longest constant name among the controls, to align names in columns.
class CNameMaxLenListener : public IElementsListener
{
public:
    CNameMaxLenListener() = default;
    explicit CNameMaxLenListener(uint32_t minimum) : fMaxLength(minimum) {}
    void Element(CDBControl* control) override;
    uint32_t GetMaxNameLength() const { return fMaxLength; }
    TXString GetTabbedName(const TXString& name) const { return GetTabbedName(name, fMaxLength); }
    static TXString GetTabbedName(const TXString& name, uint32_t length);

private:
    uint32_t fMaxLength = 0;
};
} // namespace DialogBuilder::Library
