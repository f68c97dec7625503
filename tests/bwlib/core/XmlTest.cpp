/*
 * Tests TXmlNode, which parses a file and is then the handle for walking it. The parsed node
 * stands above the root element, so the root is fetched with GetChild like any other child.
 * GetChild looks up by name, while ResetChildren and GetNextChild step through the children in
 * file order, with the position kept in the node. Files come from the core fixtures or from
 * extra_, and failures show as null nodes and empty texts.
 */
#include <gtest/gtest.h>

#include "FixtureRoots.h"
#include "bwlib/xml.h"

namespace {

class XmlTest : public FixtureRoots {};

TEST_F(XmlTest, ReadsElementsAttributesAndTextInFileOrder) {
    TXmlNode doc;
    ASSERT_TRUE(doc.ParseFile("LEVEL.xml"));
    EXPECT_TRUE(doc.HasChildren());
    TXmlNode* level = doc.GetChild("Level");
    ASSERT_NE(nullptr, level);
    // Asking twice must give the same pointer, so a walk begun through one is continued through
    // the other.
    EXPECT_EQ(level, doc.GetChild("Level"));  // the same handle each time
    EXPECT_EQ("Level", level->GetName());
    EXPECT_EQ("Temple", level->GetAttribute("name"));
    EXPECT_EQ("", level->GetAttribute("rot"));
    EXPECT_EQ("", level->GetAttribute("missing"));
    EXPECT_EQ(nullptr, level->GetChild("Nothing"));
    EXPECT_FALSE(level->GetChild("images")->HasChildren());

    TXmlNode* buttons = level->GetChild("Buttons");
    ASSERT_NE(nullptr, buttons);
    std::vector<std::string> named, all;
    buttons->ResetChildren();
    while (TXmlNode* b = buttons->GetNextChild("Button")) named.push_back(b->GetAttribute("name").std());
    EXPECT_EQ(nullptr, buttons->GetNextChild("Button"));  // stays at the end
    // The walk above has reached its end and stays there, so it must be reset before the children
    // can be listed again. Without a name, GetNextChild also gives the Note between the two
    // buttons.
    buttons->ResetChildren();
    while (TXmlNode* b = buttons->GetNextChild()) all.push_back(b->GetName().std());
    EXPECT_EQ((std::vector<std::string>{"door", "lamp"}), named);
    EXPECT_EQ((std::vector<std::string>{"Button", "Note", "Button"}), all);

    buttons->ResetChildren();
    TXmlNode* door = buttons->GetNextChild("Button");
    EXPECT_EQ("Modules/Door", door->GetChildContent("Texture"));
    EXPECT_EQ("", door->GetChildContent("Sound"));
    EXPECT_FLOAT_EQ(12.5f, door->GetAttribute("posX").to_float());
    EXPECT_EQ(0, buttons->GetNextChild("Button")->GetAttribute("posY").to_int());
    EXPECT_EQ("not a button", buttons->GetChild("Note")->GetContent());
    // The text inside an element is no child of it.
    EXPECT_EQ(nullptr, buttons->GetChild("Note")->GetChild(""));
    EXPECT_EQ("", buttons->GetChild("Note")->GetChildContent(""));
    EXPECT_FALSE(buttons->GetChild("Note")->HasChildren());
}

TEST_F(XmlTest, MissingMalformedOrEmptyFilesGiveAnEmptyNode) {
    extra_.Write("empty.xml", "");
    extra_.Write("text.xml", "just words");
    // Covers a file that is not there, one that is malformed, one without a byte, one without an
    // element, and an empty path. After each failure every question must still be answered without
    // a crash.
    for (const char* path : {"nowhere.xml", "broken.xml", "empty.xml", "text.xml", ""}) {
        TXmlNode doc;
        EXPECT_FALSE(doc.ParseFile(path)) << path;
        EXPECT_FALSE(doc.HasChildren()) << path;
        EXPECT_EQ(nullptr, doc.GetChild("Level")) << path;
        EXPECT_EQ(nullptr, doc.GetNextChild()) << path;
        EXPECT_EQ("", doc.GetAttribute("name")) << path;
        EXPECT_EQ("", doc.GetChildContent("Language")) << path;
        EXPECT_EQ("", doc.GetName()) << path;
        EXPECT_EQ("", doc.GetContent()) << path;
    }
    // A node that parsed once and then fails on another file is empty too.
    TXmlNode doc;
    ASSERT_TRUE(doc.ParseFile("level.xml"));
    // The failed parse must also drop the level read just before; otherwise callers would go on
    // with the old document.
    EXPECT_FALSE(doc.ParseFile("broken.xml"));
    EXPECT_EQ(nullptr, doc.GetChild("Level"));
}

TEST_F(XmlTest, SettingsLanguageIsReadOnlyWhenTheRootHasChildren) {
    extra_.Write("settings.xml", "<settings><Language>_fr</Language></settings>");
    extra_.Write("bare.xml", "<settings/>");
    TXmlNode settings;
    ASSERT_TRUE(settings.ParseFile("settings.xml"));
    ASSERT_TRUE(settings.HasChildren());
    EXPECT_EQ("_fr", settings.GetChild("settings")->GetChildContent("Language"));
    TXmlNode bare;
    ASSERT_TRUE(bare.ParseFile("bare.xml"));
    // The document has a child, namely the root element, even when that root is empty. Whether
    // there are any settings has to be asked of the root, as in the next line.
    EXPECT_TRUE(bare.HasChildren());
    EXPECT_FALSE(bare.GetChild("settings")->HasChildren());
}

TEST_F(XmlTest, CopiesShareTheDocumentAndOutliveTheOriginal) {
    TXmlNode copy;
    {
        TXmlNode doc;
        ASSERT_TRUE(doc.ParseFile("level.xml"));
        // Copies the node instead of keeping the pointer. doc is destroyed at the end of this
        // block, and the copy has to keep the parsed document alive by itself.
        copy = *doc.GetChild("Level")->GetChild("Buttons");
    }
    copy.ResetChildren();
    TXmlNode* first = copy.GetNextChild("Button");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("door", first->GetAttribute("name"));
    // first took "door" from copy, so the next button for the new copy is "lamp" and not "door"
    // again.
    TXmlNode again(copy);  // a copy keeps the walk where it was
    EXPECT_EQ("lamp", again.GetNextChild("Button")->GetAttribute("name"));
}

}  // namespace
