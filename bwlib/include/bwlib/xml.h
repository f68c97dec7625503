// Read-only XML data. A TXmlNode is a cheap handle on one element (or on the whole
// document after ParseFile) of a shared parsed document; copies share the document.
//
// After ParseFile the node is the document: its children are the top-level elements,
// so a file "<settings><Language>fr</Language></settings>" is read with
// doc.GetChild("settings")->GetChildContent("Language").
// A missing or malformed file leaves an empty node (no name, no children, no
// attributes): every read then gives "" or null, never a crash.
#pragma once

#include <map>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}

class TXmlNode {
public:
    TXmlNode();
    TXmlNode(const TXmlNode& other);
    TXmlNode& operator=(const TXmlNode& other);
    ~TXmlNode();

    // Parses a data file (resolved like every data path). False, with a message on
    // standard error for a malformed file, when nothing could be read.
    bool ParseFile(const str& path);

    // The first child element of that name, or null. The pointer belongs to this node
    // and stays valid while this node lives.
    TXmlNode* GetChild(const str& name) const;
    // True when the node has at least one child element.
    bool HasChildren() const;

    // Walks the child elements in file order: ResetChildren starts over, each
    // GetNextChild gives the next child (only those named "name" when it is not ""),
    // null after the last. The pointers belong to this node, as with GetChild.
    void ResetChildren();
    TXmlNode* GetNextChild(const str& name = "");

    // The text of the first child of that name ("" when there is none).
    str GetChildContent(const str& name) const;
    // The attribute's value, "" when it is missing.
    str GetAttribute(const str& name) const;
    // The node's own text, and its element name ("" for the document or an empty node).
    str GetContent() const;
    str GetName() const;

private:
    TXmlNode(const boost::shared_ptr<pugi::xml_document>& doc, pugi::xml_node_struct* node);
    TXmlNode* Adopt(pugi::xml_node_struct* child) const;

    boost::shared_ptr<pugi::xml_document> doc_;
    pugi::xml_node_struct* node_;     // null: empty node
    pugi::xml_node_struct* cursor_;   // last child given by GetNextChild; null: before the first
    bool cursorAtEnd_;
    mutable std::map<pugi::xml_node_struct*, std::unique_ptr<TXmlNode>> children_;
};
