// The layout round trip's peer: libxml2 alone parses a file into a tree and
// writes the tree out indented, as `qxhost layout` reads and writes a layout.
// usage: xml-roundtrip IN OUT; status 1 when either step fails.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: xml-roundtrip IN OUT\n");
        return 2;
    }
    xmlDocPtr document = xmlReadFile(argv[1], nullptr, XML_PARSE_NONET | XML_PARSE_COMPACT);
    if (document == nullptr)
    {
        std::fprintf(stderr, "xml-roundtrip: %s is not XML\n", argv[1]);
        return 1;
    }
    const int written = xmlSaveFormatFileEnc(argv[2], document, "UTF-8", 1);
    xmlFreeDoc(document);
    if (written < 0)
    {
        std::fprintf(stderr, "xml-roundtrip: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
