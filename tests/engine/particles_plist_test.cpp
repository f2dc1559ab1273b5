// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/plist.h"

namespace eng::test {
namespace {

// Checks property-list parsing and base64 coding. Plist text is framed by wrap where a test needs
// a whole document, turned into bytes by bytesOf and handed to parsePlist, whose result carries a
// value or a reason. Good input is read back key by key through the typed fields and the scalar
// conversions; bad input must give no value and a reason containing a given fragment. Base64 is
// checked in both directions.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Adds the XML declaration, the doctype and the plist root, so a test writes only the value. An
// empty body gives a root with no value, which the malformed cases use.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">" +
         body + "</plist>\n";
}

TEST(Plist, ReadsEveryValueKind) {
  PlistResult r = parsePlist(bytesOf(wrap(R"(
    <dict>
      <!-- a comment between entries -->
      <key>name</key><string>a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos; &#65;&#x42;</string>
      <key>count</key><integer>-42</integer>
      <key>scale</key><real>1.5e2</real>
      <key>yes</key><true/>
      <key>no</key><false/>
      <key>blob</key><data>
        aGVs
        bG8=
      </data>
      <key>when</key><date>2024-05-01T12:30:00Z</date>
      <key>list</key><array><integer>1</integer><string/><dict/><array/></array>
      <key>empty</key><string></string>
    </dict>)")));
  ASSERT_TRUE(r.value) << r.error;
  const PlistValue& d = *r.value;
  ASSERT_EQ(d.type, PlistValue::Type::Dict);
  ASSERT_EQ(d.dict.size(), 9u);
  EXPECT_EQ(d.find("name")->text, "a <b> & \"c\" 'd' AB");
  EXPECT_EQ(d.find("count")->integer, -42);
  EXPECT_DOUBLE_EQ(d.find("scale")->real, 150.0);
  EXPECT_TRUE(d.find("yes")->boolean);
  EXPECT_FALSE(d.find("no")->boolean);
  // The base64 in the file is broken over two lines, aGVs and bG8=, and must still join to
  // "hello".
  EXPECT_EQ(d.find("blob")->data, bytesOf("hello"));
  EXPECT_EQ(d.find("when")->type, PlistValue::Type::Date);
  EXPECT_EQ(d.find("when")->text, "2024-05-01T12:30:00Z");
  const PlistValue& list = *d.find("list");
  ASSERT_EQ(list.array.size(), 4u);
  EXPECT_EQ(list.array[1].type, PlistValue::Type::String);
  EXPECT_EQ(list.array[2].type, PlistValue::Type::Dict);
  EXPECT_EQ(list.array[3].type, PlistValue::Type::Array);
  EXPECT_EQ(d.find("empty")->text, "");
  EXPECT_EQ(d.dict[0].key, "name");  // file order kept
}

TEST(Plist, NumbersAndBooleansComeFromAnyScalarAndKeysMatchIgnoringCase) {
  PlistResult r = parsePlist(
      bytesOf(wrap("<dict><key>particleLifeSpan</key><string> 2.5 </string><key>n</key><integer>3</integer>"
                   "<key>b</key><real>0</real><key>t</key><true/><key>word</key><string>abc</string></dict>")));
  ASSERT_TRUE(r.value) << r.error;
  const PlistValue& d = *r.value;
  // The file spells the key particleLifeSpan, so only the lookup that ignores case finds
  // particleLifespan.
  ASSERT_NE(d.findIgnoringCase("particleLifespan"), nullptr);
  EXPECT_EQ(d.find("particleLifespan"), nullptr);
  EXPECT_DOUBLE_EQ(*d.findIgnoringCase("PARTICLELIFESPAN")->asNumber(), 2.5);
  EXPECT_DOUBLE_EQ(*d.find("n")->asNumber(), 3.0);
  EXPECT_EQ(d.find("b")->asBool(), false);
  EXPECT_EQ(d.find("t")->asBool(), true);
  EXPECT_DOUBLE_EQ(*d.find("t")->asNumber(), 1.0);
  // Text that is no number gives no value rather than 0.
  EXPECT_FALSE(d.find("word")->asNumber());
}

TEST(Plist, MalformedInputGivesNoValueAndAReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* reasonHas;
  };
  // reasonHas is a fragment the reason must contain, so the wording around it may change. The
  // oversized integer is past what 64 bits can hold, and 1e999 overflows a double.
  const Case cases[] = {
      {"empty file", "", "empty"},
      {"binary plist", std::string("bplist00\x01\x02", 10), "binary"},
      {"not XML", "this is not xml", "XML"},
      {"unclosed element", wrap("<dict><key>a</key><string>x</dict>"), "XML"},
      {"root is not plist", "<dict></dict>", "<plist>"},
      {"plist with no value", wrap(""), "no value"},
      {"plist with two values", wrap("<dict/><dict/>"), "more than one"},
      {"key without value", wrap("<dict><key>a</key></dict>"), "no value"},
      {"value without key", wrap("<dict><string>x</string></dict>"), "<key>"},
      {"repeated key", wrap("<dict><key>a</key><true/><key>a</key><false/></dict>"), "twice"},
      {"bad integer", wrap("<integer>12a</integer>"), "integer"},
      {"integer too large", wrap("<integer>99999999999999999999999</integer>"), "integer"},
      {"bad real", wrap("<real>1.2.3</real>"), "real"},
      {"real not finite", wrap("<real>1e999</real>"), "real"},
      {"bad base64", wrap("<data>@@@@</data>"), "base64"},
      {"bad date", wrap("<date>yesterday</date>"), "date"},
      {"unknown element", wrap("<color>red</color>"), "unknown"},
  };
  for (const Case& c : cases) {
    PlistResult r = parsePlist(bytesOf(c.text));
    EXPECT_FALSE(r.value) << c.what;
    EXPECT_NE(r.error.find(c.reasonHas), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(Plist, Base64RoundTripsEveryLengthAndIgnoresWhitespace) {
  std::vector<uint8_t> bytes;
  for (int n = 0; n < 10; ++n) {
    std::string text = encodeBase64(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    std::string spaced;
    // Appends each character and, after an A, a line break and a space. The seven-byte text ends
    // in 2A==, so there the break falls just before the padding.
    for (char ch : text) (spaced += ch) += (ch == 'A' ? "\n " : "");
    EXPECT_EQ(decodeBase64(spaced), bytes) << n;
    // Grows the input after the checks, so the first pass covers empty input and the last covers
    // nine bytes. The cast wraps: n = 1 gives 287, stored as 31.
    bytes.push_back(static_cast<uint8_t>(n * 37 + 250));
  }
  EXPECT_EQ(decodeBase64("TWFu"), bytesOf("Man"));
  EXPECT_FALSE(decodeBase64("TW=Fu"));  // data after the padding
  EXPECT_FALSE(decodeBase64("T"));      // a lone sextet
}

}  // namespace
}  // namespace eng::test
