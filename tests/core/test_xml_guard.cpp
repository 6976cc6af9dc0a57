// The guard in front of every XML read: size, depth, element count, the
// length of a tag, comment or text and the cost of joining texts are
// measured before the toolkit's parser sees the bytes; a document type
// declaration is refused. Structure files go through it.
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGVATree.h"
#include "core/statements/lbStXml.h"
#include "core/store/lbXmlGuard.h"
#include "core/store/lbXmlNodes.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <string>

namespace {

// Small limits, so that every case shows its boundary.
lbXmlLimits small() {
    lbXmlLimits l;
    l.maxBytes = 400;
    l.maxDepth = 3;
    l.maxElements = 6;
    l.maxToken = 40;
    l.maxText = 20;
    l.maxTextWork = 60;
    return l;
}

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// n elements, each inside the one before.
std::string nested(size_t n) {
    return repeat("<a>", n) + repeat("</a>", n);
}

} // namespace

TEST(XmlGuard, MeasuresBeforeTheParser) {
    struct Case {
        const char* what;
        std::string bytes;
        lbXmlCheck check;
    };
    const Case cases[] = {
        {"three levels", nested(3), lbXmlCheck::Ok},
        {"four levels", nested(4), lbXmlCheck::TooDeep},
        {"empty elements add no level", "<a><b><c><d/><d /></c></b></a>", lbXmlCheck::Ok},
        {"closed levels count no more", "<a><b><c></c></b><b><c/></b></a>", lbXmlCheck::Ok},
        {"six elements", "<a><b/><b/><b/><b/><b/></a>", lbXmlCheck::Ok},
        {"seven elements", "<a><b/><b/><b/><b/><b/><b/></a>", lbXmlCheck::TooManyElements},
        {"a tag of 40 bytes", "<a x=\"" + std::string(31, 'y') + "\"/>", lbXmlCheck::Ok},
        {"a tag of 41 bytes", "<a x=\"" + std::string(32, 'y') + "\"/>", lbXmlCheck::TooLong},
        {"a '>' inside quotes is no end", "<a x=\">>>>\" y='>'/>", lbXmlCheck::Ok},
        {"an attribute never closed runs to the end", "<a x=\"" + std::string(60, 'y'), lbXmlCheck::TooLong},
        {"a long comment", "<a><!--" + std::string(40, '-') + "--></a>", lbXmlCheck::TooLong},
        {"a long CDATA section", "<a><![CDATA[" + std::string(40, 'x') + "]]></a>", lbXmlCheck::TooLong},
        {"a long instruction", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><a/>",
         lbXmlCheck::TooLong},
        {"a short declaration", "<?xml version=\"1.0\"?><a/>", lbXmlCheck::Ok},
        {"a text of 20 bytes", "<a>" + std::string(20, 't') + "</a>", lbXmlCheck::Ok},
        {"a text of 21 bytes", "<a>" + std::string(21, 't') + "</a>", lbXmlCheck::TooLong},
        // Joining: 4 pieces of a 15-byte text cost 60, 5 pieces more.
        {"three line breaks", "<a>" + repeat("abcd\n", 3) + "</a>", lbXmlCheck::Ok},
        {"four line breaks", "<a>" + repeat("abc\n", 4) + "</a>", lbXmlCheck::TooLong},
        {"three references", "<a>&amp;&lt;&gt;x</a>", lbXmlCheck::Ok},
        {"references are pieces too", "<a>&amp;&lt;&gt;&#65;</a>", lbXmlCheck::TooLong},
        {"the cost adds up over texts", repeat("<b>" + std::string(15, 't') + "</b>", 5),
         lbXmlCheck::TooLong},
        {"a document type", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", lbXmlCheck::Doctype},
        {"an entity alone", "<!ENTITY x \"y\"><a/>", lbXmlCheck::Doctype},
        {"401 bytes", "<a>" + std::string(16, 't') + "</a>" + std::string(378, ' '), lbXmlCheck::TooLarge},
        {"nothing", "", lbXmlCheck::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lbCheckXml(c.bytes, small()), c.check);
    }
}

// What passes is parsed by the toolkit; what the guard refuses never reaches
// it, and a document the parser refuses is no document either.
TEST(XmlGuard, ParsesOnlyWhatPasses) {
    wxXmlDocument doc;
    lbXmlCheck why = lbXmlCheck::TooLarge;
    ASSERT_TRUE(lbParseXml("<a><b x=\"1\"/></a>", small(), doc, &why));
    EXPECT_EQ(why, lbXmlCheck::Ok);
    EXPECT_EQ(doc.GetRoot()->GetName(), "a");
    EXPECT_EQ(doc.GetRoot()->GetChildren()->GetAttribute("x"), "1");

    EXPECT_FALSE(lbParseXml(nested(4), small(), doc, &why));
    EXPECT_EQ(why, lbXmlCheck::TooDeep);
    EXPECT_FALSE(lbParseXml("<a><b></a>", small(), doc, &why));
    EXPECT_EQ(why, lbXmlCheck::Ok) << "not well-formed: the parser's refusal";
    EXPECT_FALSE(lbParseXml("", small(), doc, &why));

    // The nesting that crashed the toolkit (its tree is built and freed by
    // recursion) and a billion laughs: refused at once with the defaults.
    EXPECT_FALSE(lbParseXml(nested(200000), lbXmlLimits(), doc, &why));
    EXPECT_EQ(why, lbXmlCheck::TooDeep);
    const std::string laughs =
        "<!DOCTYPE l [<!ENTITY a \"hahahahaha\">" + std::string("<!ENTITY b \"&a;&a;&a;\">") + "]><l>&b;</l>";
    EXPECT_FALSE(lbParseXml(laughs, lbXmlLimits(), doc, &why));
    EXPECT_EQ(why, lbXmlCheck::Doctype);
}

TEST(XmlGuard, AFileBeyondTheSizeIsNotRead) {
    lbTempDir dir;
    const wxString path = dir / "a.xml";
    lbSpit(path, "<a>" + std::string(394, ' ') + "</a>"); // 401 bytes
    std::string bytes = "alt";
    lbXmlCheck why = lbXmlCheck::Ok;
    EXPECT_FALSE(lbReadXmlFile(path, small(), bytes, &why));
    EXPECT_EQ(why, lbXmlCheck::TooLarge);
    EXPECT_EQ(bytes, "");
    lbSpit(path, "<a/>");
    EXPECT_TRUE(lbReadXmlFile(path, small(), bytes, &why));
    EXPECT_EQ(bytes, "<a/>");
    EXPECT_EQ(why, lbXmlCheck::Ok);
    EXPECT_FALSE(lbReadXmlFile(dir / "fehlt.xml", small(), bytes, &why));
    EXPECT_EQ(why, lbXmlCheck::Ok) << "missing, not too large";
}

// A structure file nested 200,000 levels deep (the toolkit crashed on it)
// or with one attribute beyond 256 KiB (parsed in quadratic time) is
// unreadable; one within the limits is read.
TEST(XmlGuard, StructureFilesAreGuarded) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<M Name=\"GUV\">";
    const std::string line = "<K Name=\"a\" Typ=\"EFA\" Konten=\"";
    std::string accounts;
    for (int i = 100000; accounts.size() < 300 * 1024; ++i)
        accounts += std::to_string(i) + ";";
    lbStElement root;
    EXPECT_FALSE(lbStParse(head + repeat(line + "\">", 200000) + repeat("</K>", 200000) + "</M>", root));
    EXPECT_FALSE(lbStParse(head + line + accounts + "\"/></M>", root));
    EXPECT_TRUE(lbStParse(head + line + accounts.substr(0, 200 * 1024) + "\"/></M>", root));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].accounts.length(), 200u * 1024);

    lbBiDa data;
    lbGVATree tree(data);
    EXPECT_EQ(tree.loadBytes(head + repeat(line + "\">", 40) + repeat("</K>", 40) + "</M>"),
              lbStLoad::Unreadable);
    EXPECT_EQ(tree.lineCount(), 0);
}

// The readers of outside formats find elements and attributes by their local
// names, whatever prefix the sender chose, and only whole names.
TEST(XmlNodes, ElementsAndAttributesByLocalName) {
    wxXmlDocument doc;
    ASSERT_TRUE(lbParseXml("<r:Doc xmlns:r='u' xmlns:a='v'><a:TaxID>1</a:TaxID><r:ID a:scheme=' VA '>"
                           " <![CDATA[DE]]>12 </r:ID><ID>2</ID><x:y:ID>3</x:y:ID><Amt/></r:Doc>",
                           lbXmlLimits(), doc));
    const wxXmlNode* root = doc.GetRoot();
    EXPECT_TRUE(lbXmlIs(root, "Doc"));
    EXPECT_FALSE(lbXmlIs(root, "oc"));
    const std::vector<const wxXmlNode*> ids = lbXmlChildren(root, "ID");
    ASSERT_EQ(ids.size(), 3u) << "not TaxID";
    EXPECT_EQ(lbXmlText(ids[0]), "DE12");
    EXPECT_EQ(lbXmlAttribute(ids[0], "scheme"), "VA");
    EXPECT_EQ(lbXmlAttribute(ids[0], "cheme"), "");
    EXPECT_EQ(lbXmlText(ids[2]), "3");
    EXPECT_EQ(lbXmlChild(root, "ID"), ids[0]);
    EXPECT_EQ(lbXmlText(lbXmlAt(root, {"TaxID"})), "1");
    EXPECT_EQ(lbXmlAt(root, {"Amt", "Ccy"}), nullptr);
    EXPECT_EQ(lbXmlText(lbXmlAt(root, {"Missing", "ID"})), "");
    EXPECT_EQ(lbXmlLocalName("a:b:Name"), "Name");
}
