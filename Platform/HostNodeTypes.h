// The host's object type codes, as its SDK interface reports them; 0 means no
// object. The names are the host's own node names.
#pragma once

enum EHostNodeType : short
{
    kLineNode = 2,
    kBoxNode = 3,
    kOvalNode = 4,
    kPolygonNode = 5,
    kArcNode = 6,
    kLocus3DNode = 9,
    kTextNode = 10,
    kGroupNode = 11,
    rBoxNode = 13,
    kSymbolNode = 15,
    kSymDefNode = 16,
    kLocusNode = 17,
    kWorksheetNode = 18,
    kPolylineNode = 21,
    kExtrudeNode = 24,
    qPolyNode = 25,
    kLayerNode = 31,
    kHeaderNode = 32,
    kSweepNode = 34,
    kMultiExtrudeNode = 38,
    kMeshNode = 40,
    kFormatNode = 47,
    kRecordNode = 48,
    kDataNode = 57, // a plain container
    kHatchDefNode = 66,
    kUserDataNode = 76,
    kClassNode = 94, // a class of the document, found by its name like any object
    kCSGTreeNode = 84,
    kParametricNode = 86,
    kMaterialNode = 97,
    kRenderStyleNode = 106,
    kTileDefNode = 108,
    kPieceWiseNurbsCurveNode = 111,
    kNurbsSurfaceNode = 113,
    kImageDefNode = 119,
    kGradientDefNode = 120,
    kViewportNode = 122,
};
