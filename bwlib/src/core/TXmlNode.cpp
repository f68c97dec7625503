/*
 * Wraps elements of a parsed XML document for reading. Every wrapper shares ownership of the
 * document, so the raw node pointer inside it stays valid. Children are wrapped on request and
 * owned by the parent wrapper, so callers get plain pointers they must not delete. An empty
 * wrapper answers with null or empty strings.
 */
#include "bwlib/xml.h"

#include <iostream>

#include <pugixml.hpp>

#include "bwlib/files.h"

namespace {
pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// Elements only: text between elements has no name and never matches.
pugi::xml_node FirstElement(pugi::xml_node_struct* parent, const str& name) {
    for (pugi::xml_node c = Node(parent).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return c;
    return pugi::xml_node();
}
}

TXmlNode::TXmlNode() : node_(nullptr), cursor_(nullptr), cursorAtEnd_(false) {}

TXmlNode::TXmlNode(const boost::shared_ptr<pugi::xml_document>& doc, pugi::xml_node_struct* node)
    : doc_(doc), node_(node), cursor_(nullptr), cursorAtEnd_(false) {}

// Wrappers for children are not copied; the copy makes its own when asked.
TXmlNode::TXmlNode(const TXmlNode& other)
    : doc_(other.doc_), node_(other.node_), cursor_(other.cursor_), cursorAtEnd_(other.cursorAtEnd_) {}

TXmlNode& TXmlNode::operator=(const TXmlNode& other) {
    if (this != &other) {
        // Children handed out by this node stay valid: they keep the old document alive.
        doc_ = other.doc_;
        node_ = other.node_;
        cursor_ = other.cursor_;
        cursorAtEnd_ = other.cursorAtEnd_;
    }
    return *this;
}

TXmlNode::~TXmlNode() {}

// The old document is let go first, so a failed parse leaves an empty node.
bool TXmlNode::ParseFile(const str& path) {
    doc_.reset();
    node_ = nullptr;
    ResetChildren();

    std::string real = BwResolveWithExtensions(path, {});
    if (real.empty()) return false;
    boost::shared_ptr<pugi::xml_document> doc(new pugi::xml_document);
    pugi::xml_parse_result result = doc->load_file(real.c_str());
    if (!result) {
        std::cerr << "xml: " << path << ": " << result.description() << " at byte " << result.offset << "\n";
        return false;
    }
    doc_ = doc;
    // This is the document itself, not its root element: the root is reached with GetChild or
    // GetNextChild.
    node_ = doc->internal_object();
    return true;
}

// One wrapper per child, so asking again returns the same pointer, with its iteration position
// where it was left. It lives as long as this node.
TXmlNode* TXmlNode::Adopt(pugi::xml_node_struct* child) const {
    std::unique_ptr<TXmlNode>& slot = children_[child];
    if (!slot) slot.reset(new TXmlNode(doc_, child));
    return slot.get();
}

TXmlNode* TXmlNode::GetChild(const str& name) const {
    if (!node_) return nullptr;
    pugi::xml_node child = FirstElement(node_, name);
    return child ? Adopt(child.internal_object()) : nullptr;
}

bool TXmlNode::HasChildren() const {
    if (!node_) return false;
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return true;
    return false;
}

void TXmlNode::ResetChildren() {
    cursor_ = nullptr;
    cursorAtEnd_ = false;
}

// Walks the child elements; an empty name accepts any of them. The position is shared between
// names, so asking for "b" after "a" continues behind that "a". After the end it returns null
// until ResetChildren is called.
TXmlNode* TXmlNode::GetNextChild(const str& name) {
    if (!node_ || cursorAtEnd_) return nullptr;
    pugi::xml_node c = cursor_ ? Node(cursor_).next_sibling() : Node(node_).first_child();
    for (; c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (!name.empty() && name != c.name()) continue;
        cursor_ = c.internal_object();
        return Adopt(cursor_);
    }
    // A separate flag is needed because a null cursor_ means that the walk has not begun.
    cursorAtEnd_ = true;
    return nullptr;
}

str TXmlNode::GetChildContent(const str& name) const {
    if (!node_) return str();
    // A missing child yields a null pugixml node, whose text is "", the same as for an empty
    // element.
    return str(FirstElement(node_, name).text().get());
}

str TXmlNode::GetAttribute(const str& name) const {
    if (!node_) return str();
    // A missing attribute also gives "", so the two cases look alike.
    return str(Node(node_).attribute(name.c_str()).value());
}

str TXmlNode::GetContent() const {
    if (!node_) return str();
    return str(Node(node_).text().get());
}

str TXmlNode::GetName() const {
    if (!node_) return str();
    return str(Node(node_).name());
}
