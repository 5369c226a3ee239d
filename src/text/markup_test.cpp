#include "text/markup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct Case {
  std::string in;
  std::string want;
};

void expect_html(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::PrintToString(c->in));
    EXPECT_EQ(c->want, clean_html_text(c->in));
  }
}

#define EXPECT_HTML(cases) expect_html(std::begin(cases), std::end(cases))

TEST(CleanHtmlText, RemovesTags) {
  const Case cases[] = {
      {"<i>Italic</i> text", "Italic text"},
      {"a<b>b</b>c", "abc"},
      {"<span class=\"x\" style='a>b'>in</span>", "b'>in"},  // a tag ends at the first '>'
      {"H<sub>2</sub>O and E=mc<sup>2</sup>", "H2O and E=mc2"},
      {"<!-- note -->x<!DOCTYPE html>", "x"},
      {"<a href=\"x&amp;y\">link</a>", "link"},  // an entity inside a tag goes with it
      {"</i>", ""},
  };
  EXPECT_HTML(cases);
}

TEST(CleanHtmlText, KeepsALessThanSignThatStartsNoTag) {
  const Case cases[] = {
      {"a < b", "a < b"},
      {"I <3 NY", "I <3 NY"},
      {"1<2>3", "1<2>3"},      // a digit after '<' starts no tag
      {"x<y", "x<y"},           // no '>' follows: no tag
      {"<i>a<b", "a<b"},
      {"<", "<"},
      {"a<<i>b", "a<b"},
  };
  EXPECT_HTML(cases);
}

TEST(CleanHtmlText, LineBreaksBecomeSpaces) {
  const Case cases[] = {
      {"a<br>b", "a b"},
      {"a<BR>b", "a b"},
      {"a<br/>b", "a b"},
      {"a<br />b", "a b"},
      {"a<Br clear=\"all\">b", "a b"},
      {"a <br> b", "a b"},       // no doubled space
      {"<br>a<br><br>", "a"},    // nor one at either end
      {"a<brb>b", "ab"},         // another tag
      {"a<b>b", "ab"},
  };
  EXPECT_HTML(cases);
}

TEST(CleanHtmlText, DecodesNamedEntities) {
  const Case cases[] = {
      {"&amp; &lt; &gt; &quot; &apos;", "& < > \" '"},
      {"a&nbsp;b", "a\xA0" "b"},
      {"&eacute;&Eacute;", "\xE9\xC9"},
      {"&mdash;&hellip;&rsquo;&ldquo;&euro;", "\x97\x85\x92\x93\x80"},
      {"&frac12; &sup1; &yuml; &AElig;", "\xBD \xB9 \xFF \xC6"},
      {"&thetasym;", "?"},       // the longest name; Greek has no form
      {"&alpha;", "?"},
      {"&lt;i&gt;x&lt;/i&gt;", "<i>x</i>"},  // decoded text is never read as a tag
      {"&lt;br&gt;", "<br>"},
      {"&amp;amp;", "&amp;"},    // decoded once
  };
  EXPECT_HTML(cases);
}

TEST(CleanHtmlText, DecodesNumericEntities) {
  const Case cases[] = {
      {"&#233;&#xE9;&#XE9;&#x00e9;&#0233;", "\xE9\xE9\xE9\xE9\xE9"},
      {"&#8212;&#x2014;", "\x97\x97"},
      {"&#60;i&#62;", "<i>"},
      {"&#150; &#146;", "\x96 \x92"},  // 128..159 mean the Windows-1252 characters, as in browsers
      {"a&#129;b", "a b"},             // a byte Windows-1252 leaves unassigned: a control character
      {"&#x1D400;", "A"},
      {"&#x10FFFF;", "?"},
      {"a&#8203;b", "ab"},             // zero-width space, dropped
      {"a&#9;&#10;b", "a b"},          // control characters tidied like any others
  };
  EXPECT_HTML(cases);
}

TEST(CleanHtmlText, KeepsWhatIsNoEntityAsWritten) {
  const Case cases[] = {
      {"AT&T", "AT&T"},
      {"&foo;", "&foo;"},
      {"&EACUTE;", "&EACUTE;"},        // names are case-sensitive
      {"&amp", "&amp"},                // no ';'
      {"&amp b", "&amp b"},
      {"&abcdefghij;", "&abcdefghij;"},
      {"&;", "&;"},
      {"&#;&#x;&#xG;", "&#;&#x;&#xG;"},
      {"&#65", "&#65"},
      {"&#0;", "&#0;"},
      {"&#xD800;&#xDFFF;", "&#xD800;&#xDFFF;"},  // surrogates
      {"&#x110000;", "&#x110000;"},
      {"&#99999999999999999999;", "&#99999999999999999999;"},
      {"&&amp;", "&&"},
      {"&", "&"},
  };
  EXPECT_HTML(cases);
}

TEST(CleanHtmlText, ConvertsAndTidiesAfterDecoding) {
  const Case cases[] = {
      {"<i>Café</i> &amp; “crème”<br/>brûlée…", "Caf\xE9 & \x93" "cr\xE8me\x94 br\xFBl\xE9" "e\x85"},
      {"  a  \t b \r\n", "a b"},
      {"a\x01" "b\x7F" "c", "a b c"},
      {"a&nbsp;&nbsp;b", "a\xA0\xA0" "b"},  // no-break spaces are kept and not merged
      {" &nbsp; ", "\xA0"},
      {"a \u2003 b", "a b"},                 // a Unicode space joins the run it is in
      {"\uFEFF<b>Title</b>", "Title"},
      {"Dvo\xC5\x99\xC3\xA1k", "Dvor\xE1k"},
      {"\xFF<i>x</i>", "?x"},
      {"", ""},
  };
  EXPECT_HTML(cases);
}

// A text that was Windows-1252 read as Latin-1 upstream holds U+0080..U+009F: each is read as the
// reference of its number is, the Windows-1252 character of that byte, in both kinds of text; the
// five bytes without a character are control characters and become spaces.
TEST(CleanText, ReadsC1CharactersAsTheirReferences) {
  for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
    SCOPED_TRACE(byte);
    const std::string c1 = {'\xC2', static_cast<char>(byte)};
    const std::string reference = "a&#" + std::to_string(byte) + ";b";
    const bool unassigned = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    const std::string want = unassigned ? "a b" : std::string{'a', static_cast<char>(byte), 'b'};
    EXPECT_EQ(want, clean_html_text("a" + c1 + "b"));
    EXPECT_EQ(want, clean_plain_text("a" + c1 + "b"));
    EXPECT_EQ(want, clean_html_text(reference));
  }
  EXPECT_EQ("The Guardian\x92s volte-face", clean_plain_text("The Guardian\xC2\x92s volte-face"));
  EXPECT_EQ("a b", clean_plain_text("a \xC2\x81\xC2\x9D b"));
}

TEST(CleanPlainText, ConvertsAndTidiesButKeepsMarkup) {
  const Case cases[] = {
      {"  Café\tnoir  ", "Caf\xE9 noir"},
      {"<i>x</i> &amp;", "<i>x</i> &amp;"},
      {"a\n\nb", "a b"},
      {"\xE2\x82", "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(c.want, clean_plain_text(c.in));
  }
}

TEST(TidySpaces, MergesSpacesAndCutsTheEnds) {
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {" a  b ", "a b"},
      {std::string("\n\x1F\x7F\0", 4), ""},
      {"\xA0 \xA0", "\xA0 \xA0"},
      {"\x81\x9F\xFF", "\x81\x9F\xFF"},  // bytes above 0x7F are characters
      {"a\t\tb", "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::string text = c.in;
    tidy_spaces(text);
    EXPECT_EQ(c.want, text);
  }
}

// The word-at-a-time path must agree with the plain rule, whatever lines up with its eight-byte
// steps: random texts of spaces, control characters and letters, checked against the rule byte
// by byte.
TEST(TidySpaces, AgreesWithTheRuleOnEveryAlignment) {
  const auto by_the_rule = [](const std::string& in) {
    std::string out;
    for (const char c : in) {
      const auto b = static_cast<unsigned char>(c);
      const bool space = b <= 0x20 || b == 0x7F;
      if (!space) {
        out += c;
      } else if (!out.empty() && out.back() != ' ') {
        out += ' ';
      }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  const char alphabet[] = {' ', ' ', ' ', 'a', 'Z', '\t', '\n', '\x7F', '\x1F', '\0', '\xA0', '\x80'};
  std::mt19937 random(20261216);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % sizeof alphabet];
    if (round % 2 == 0) {  // long clean stretches, as in real text
      for (std::size_t k = 0; k < text.size(); ++k) {
        if (random() % 4 != 0) text[k] = k % 6 == 5 ? ' ' : 'b';
      }
    }
    const std::string want = by_the_rule(text);
    SCOPED_TRACE(testing::PrintToString(text));
    // The tail of a longer text, tidied on its own: what stands before it (here ending in spaces,
    // of a length that shifts the eight-byte steps) is left as it is.
    const std::string before = std::string(round % 9, 'p') + "  ";
    std::string longer = before + text;
    tidy_spaces(longer, before.size());
    ASSERT_EQ(before + want, longer);
    tidy_spaces(text);
    ASSERT_EQ(want, text);
  }
}

TEST(CleanText, AppendFormsLeaveWhatCameBefore) {
  const std::string texts[] = {"", "  ", " <i>Moby</i>  Dick &amp; caf\xC3\xA9 ", "a<br>b", "x&lt;i&gt;"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string html = "12A. ";
    append_clean_html_text(text, html);
    EXPECT_EQ("12A. " + clean_html_text(text), html);
    std::string plain = "3D.  ";
    append_clean_plain_text(text, plain);
    EXPECT_EQ("3D.  " + clean_plain_text(text), plain);
  }
}

TEST(DecodedReferences, DecodeIntoUtf8AndKeepTheRest) {
  struct Decoded {
    const char* in;
    const char* want;
  };
  const Decoded cases[] = {
      {"{&quot;a&quot;: &#39;&lt;i&gt;&#x27;}", "{\"a\": '<i>'}"},
      {"caf&eacute; &#233; &#xE9; \xC3\xA9", "caf\xC3\xA9 \xC3\xA9 \xC3\xA9 \xC3\xA9"},
      {"&euro;&#128;&#x1F600;", "\xE2\x82\xAC\xE2\x82\xAC\xF0\x9F\x98\x80"},  // 128 is the euro, as in browsers
      {"&amp;quot; <b>&nbsp;</b>", "&quot; <b>\xC2\xA0</b>"},  // decoded once; tags stay
      {"AT&T &amp &#0; &#xD800; &foo; &", "AT&T &amp &#0; &#xD800; &foo; &"},
      {"\xFF&amp;\xFF", "\xFF&\xFF"},
      {"", ""},
  };
  for (const Decoded& c : cases) {
    SCOPED_TRACE(c.in);
    std::string out = "kept ";
    append_decoded_references(c.in, out);
    EXPECT_EQ(std::string("kept ") + c.want, out);
  }
}

}  // namespace
