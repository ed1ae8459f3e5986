/*
 * Turns HTML text into a list of styled text runs and line breaks. Read makes one pass, handing
 * each character to the markup, reference, blank or plain-text reader; tags change a stack of open
 * elements whose top gives the style and the hidden and preformatted state for text. Blanks and
 * block boundaries are held pending and written only when text follows, so that a stretch of
 * whitespace becomes one space and a block edge becomes break runs. ReadHtml is the entry point,
 * and LongestHtmlParagraph measures its output.
 */
#include "main/html/HtmlReader.h"

#include <algorithm>

#include "main/html/HtmlTags.h"
#include "main/html/HtmlValues.h"

namespace {

constexpr wchar_t kBullet = 0x2022;
constexpr uint32_t kLinkColour = 0x0000FF;
// Open elements beyond this depth are ignored, so that hostile nesting costs no more than deep nesting.
constexpr size_t kMaxOpen = 256;
constexpr size_t npos = std::wstring_view::npos;

// The blanks that collapse to one space outside preformatted text.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsAsciiDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Characters that go into the text as they stand.
bool IsPlain(wchar_t c) {
    return c >= 0x20 && c != L'<' && c != L'&' && c != L' ';
}

// Flags only turn on; colour and size replace the outer ones when set, and the step is added last
// and clamped: size 3 with step +2 gives 5.
THtmlStyle Apply(THtmlStyle style, const TEffect& effect) {
    style.Bold = style.Bold || effect.Bold;
    style.Italic = style.Italic || effect.Italic;
    style.Underline = style.Underline || effect.Underline;
    if (effect.Colour != kHtmlDefaultColour) {
        style.Colour = effect.Colour;
    }
    if (effect.Size != 0) {
        style.Size = effect.Size;
    }
    style.Size = std::clamp(style.Size + effect.SizeStep, kHtmlMinSize, kHtmlMaxSize);
    return style;
}

// One open element. Own keeps the element's own effect, so that Close can rebuild its style when
// an element below it ends.
struct TOpen {
    const TTagInfo* Tag;
    TEffect Own;
    THtmlStyle Style; // of this element and every one below it
    bool Hidden;
    bool Preformatted;
};

struct TAttribute {
    std::wstring_view Name;
    std::wstring_view Value;
};

class TReader {
public:
    // Only a view is held, so the HTML must outlive the reader.
    explicit TReader(std::wstring_view html) : html_(html) {}
    std::vector<THtmlRun> Read();

private:
    size_t ReadMarkup(size_t p);
    size_t ReadStartTag(size_t p);
    size_t ReadEndTag(size_t p);
    size_t ReadEntity(size_t p);
    size_t ReadBlanks(size_t p);
    void PreformattedBlank(wchar_t c);
    size_t SkipPast(size_t p, std::wstring_view end) const;

    void StartTag(const TTagInfo& tag);
    void EndTag(const TTagInfo& tag);
    TEffect FontEffect() const;
    bool HasAttribute(std::wstring_view name) const;
    void Push(const TTagInfo& tag, const TEffect& effect);
    void Close(const TTagInfo& tag);

    void Character(uint32_t codePoint);
    void Text(std::wstring_view text);
    void Blank();
    void Break();
    void Block(int blankLines);
    void FlushBlock();
    void Append(std::wstring_view text, const THtmlStyle& style);
    void AppendBreak(const THtmlStyle& style);

    // Outside any element: the default style, shown, and not preformatted.
    const THtmlStyle& Style() const { return open_.empty() ? kDefault : open_.back().Style; }
    bool Hidden() const { return !open_.empty() && open_.back().Hidden; }
    bool Preformatted() const { return !open_.empty() && open_.back().Preformatted; }

    static const THtmlStyle kDefault;

    std::wstring_view html_;
    std::vector<THtmlRun> runs_;
    std::vector<TOpen> open_;
    std::vector<TAttribute> attributes_;
    bool anyText_ = false;      // something is on the page
    bool lineHasText_ = false;  // something is on the current line
    bool blankPending_ = false; // a collapsed blank, shown only when text follows on the line
    THtmlStyle blankStyle_;
    int blockPending_ = kInline; // a block boundary, laid out when text follows
};

const THtmlStyle TReader::kDefault{};

std::vector<THtmlRun> TReader::Read() {
    size_t p = 0;
    while (p < html_.size()) {
        const wchar_t c = html_[p];
        if (c == L'<') {
            p = ReadMarkup(p);
        } else if (c == L'&') {
            p = ReadEntity(p);
        } else if (IsBlank(c)) {
            p = ReadBlanks(p);
        } else if (c < 0x20) {
            ++p; // control characters show nothing
        } else {
            // A stretch of plain characters goes in one call, so it lands in one run.
            size_t end = p + 1;
            while (end < html_.size() && IsPlain(html_[end])) {
                ++end;
            }
            Text(html_.substr(p, end - p));
            p = end;
        }
    }
    // A break that ends the page opens no empty line.
    if (!runs_.empty() && runs_.back().LineBreak) {
        runs_.pop_back();
    }
    return std::move(runs_);
}

// Past the first occurrence of end (ASCII, any case), or the end of the text.
size_t TReader::SkipPast(size_t p, std::wstring_view end) const {
    // A linear scan, matched with HtmlSameName.
    for (; p + end.size() <= html_.size(); ++p) {
        if (HtmlSameName(html_.substr(p, end.size()), end)) {
            return p + end.size();
        }
    }
    return html_.size();
}

// Only '<' followed by a letter opens a start tag, and '</' followed by a letter an end tag;
// comments skip to '-->', and other '<!', '<?' and '</' forms to '>'. Any other '<' is text: "a <
// b" shows it.
size_t TReader::ReadMarkup(size_t p) {
    const size_t next = p + 1;
    if (next < html_.size()) {
        const wchar_t c = html_[next];
        if (IsAsciiLetter(c)) {
            return ReadStartTag(next);
        }
        if (c == L'/') {
            if (next + 1 < html_.size() && IsAsciiLetter(html_[next + 1])) {
                return ReadEndTag(next + 1);
            }
            return SkipPast(next, L">");
        }
        if (c == L'!') {
            return html_.substr(next, 3) == L"!--" ? SkipPast(next + 3, L"-->") : SkipPast(next, L">");
        }
        if (c == L'?') {
            return SkipPast(next, L">");
        }
    }
    Text(L"<");
    return next;
}

// p stands on the name's first letter. A tag that never ends swallows the rest of the text.
size_t TReader::ReadStartTag(size_t p) {
    const size_t n = html_.size();
    const auto endsName = [&](size_t at) { return IsBlank(html_[at]) || html_[at] == L'/' || html_[at] == L'>'; };
    const size_t nameStart = p;
    while (p < n && !endsName(p)) {
        ++p;
    }
    const std::wstring_view name = html_.substr(nameStart, p - nameStart);
    // Attributes are views into the HTML, kept only for the tag being read.
    attributes_.clear();
    for (;;) {
        while (p < n && (IsBlank(html_[p]) || html_[p] == L'/')) {
            ++p;
        }
        if (p >= n) {
            return n;
        }
        if (html_[p] == L'>') {
            ++p;
            break;
        }
        const size_t attributeStart = p++;
        while (p < n && !endsName(p) && html_[p] != L'=') {
            ++p;
        }
        TAttribute attribute{html_.substr(attributeStart, p - attributeStart), {}};
        size_t q = p;
        while (q < n && IsBlank(html_[q])) {
            ++q;
        }
        // A name without '=' keeps an empty value. An unquoted value ends at a blank or '>', and a
        // quote left open swallows the rest of the text.
        if (q < n && html_[q] == L'=') {
            p = q + 1;
            while (p < n && IsBlank(html_[p])) {
                ++p;
            }
            if (p >= n) {
                return n;
            }
            const wchar_t quote = html_[p];
            if (quote == L'"' || quote == L'\'') {
                const size_t close = html_.find(quote, p + 1);
                if (close == npos) {
                    return n;
                }
                attribute.Value = html_.substr(p + 1, close - p - 1);
                p = close + 1;
            } else {
                const size_t valueStart = p;
                while (p < n && !IsBlank(html_[p]) && html_[p] != L'>') {
                    ++p;
                }
                attribute.Value = html_.substr(valueStart, p - valueStart);
            }
        }
        attributes_.push_back(attribute);
    }
    const TTagInfo* tag = FindHtmlTag(name);
    // Unknown tags are dropped along with their attributes.
    if (tag == nullptr) {
        return p;
    }
    if (tag->Kind == TTagKind::Skipped) {
        // A skipped element's content runs up to its end tag and that tag's '>', matched in any
        // case.
        return SkipPast(SkipPast(p, std::wstring(L"</") + std::wstring(tag->Name)), L">");
    }
    StartTag(*tag);
    // As in a browser, a line end right after PRE's start tag is not shown.
    if (tag->Effect.Preformatted) {
        if (p < n && html_[p] == L'\r') {
            ++p;
        }
        if (p < n && html_[p] == L'\n') {
            ++p;
        }
    }
    return p;
}

size_t TReader::ReadEndTag(size_t p) {
    const size_t nameStart = p;
    while (p < html_.size() && !IsBlank(html_[p]) && html_[p] != L'/' && html_[p] != L'>') {
        ++p;
    }
    const std::wstring_view name = html_.substr(nameStart, p - nameStart);
    // Anything after an end tag's name is passed over up to '>'.
    p = html_.find(L'>', p);
    if (p == npos) {
        return html_.size();
    }
    if (const TTagInfo* tag = FindHtmlTag(name)) {
        EndTag(*tag);
    }
    return p + 1;
}

// A reference that does not parse is an ampersand of the text.
size_t TReader::ReadEntity(size_t p) {
    const size_t n = html_.size();
    size_t q = p + 1;
    if (q < n && html_[q] == L'#') {
        ++q;
        const bool hex = q < n && (html_[q] == L'x' || html_[q] == L'X');
        if (hex) {
            ++q;
        }
        const size_t digitsStart = q;
        uint32_t value = 0;
        // "&#x41" and "&#x41;" both read as 0x41: the semicolon is optional.
        for (int digit; q < n && (digit = HtmlDigitValue(html_[q], hex ? 16 : 10)) >= 0; ++q) {
            // Held just past the last code point, however long the number.
            value = std::min<uint32_t>(value * (hex ? 16 : 10) + static_cast<uint32_t>(digit), 0x110000);
        }
        // '&#' with no digits is text: the ampersand is shown and reading goes on just after it.
        if (q == digitsStart) {
            Text(L"&");
            return p + 1;
        }
        if (q < n && html_[q] == L';') {
            ++q;
        }
        Character(value);
        return q;
    }
    while (q < n && (IsAsciiLetter(html_[q]) || IsAsciiDigit(html_[q]))) {
        ++q;
    }
    // Named references take letters and digits; a result of 0 means an unknown name.
    const wchar_t c = HtmlEntityCharacter(html_.substr(p + 1, q - p - 1));
    if (c == 0) {
        Text(L"&");
        return p + 1;
    }
    if (q < n && html_[q] == L';') {
        ++q;
    }
    Character(c);
    return q;
}

size_t TReader::ReadBlanks(size_t p) {
    // Outside preformatted text a whole stretch of blanks is one Blank; inside, each character is
    // handled on its own.
    if (!Preformatted()) {
        while (p < html_.size() && IsBlank(html_[p])) {
            ++p;
        }
        Blank();
        return p;
    }
    // CR LF is one line end: the line feed makes the break.
    if (!(html_[p] == L'\r' && p + 1 < html_.size() && html_[p + 1] == L'\n')) {
        PreformattedBlank(html_[p]);
    }
    return p + 1;
}

void TReader::PreformattedBlank(wchar_t c) {
    // Line ends break; a tab is kept, and other blanks show as a space.
    if (c == L'\r' || c == L'\n') {
        Break();
    } else {
        Text(c == L'\t' ? L"\t" : L" ");
    }
}

void TReader::StartTag(const TTagInfo& tag) {
    switch (tag.Kind) {
    case TTagKind::Style:
        Block(tag.BlankLines);
        Push(tag, tag.Effect);
        break;
    case TTagKind::Font:
        Push(tag, FontEffect());
        break;
    case TTagKind::Anchor: {
        // Pushed even when it is no link, so that its end tag closes it and nothing else.
        TEffect link;
        if (HasAttribute(L"href")) {
            link.Underline = true;
            link.Colour = kLinkColour;
        }
        Push(tag, link);
        break;
    }
    case TTagKind::Block:
        Block(tag.BlankLines);
        break;
    case TTagKind::Item:
        // A list item starts a new block with a bullet and a pending blank before its text.
        Block(tag.BlankLines);
        Text(std::wstring_view(&kBullet, 1));
        Blank();
        break;
    case TTagKind::Cell:
        Blank();
        break;
    case TTagKind::Break:
        Break();
        break;
    case TTagKind::Body:
        // Body closes a HEAD element left open.
        if (const TTagInfo* head = FindHtmlTag(L"head")) {
            Close(*head);
        }
        break;
    case TTagKind::Skipped:
        break;
    }
}

void TReader::EndTag(const TTagInfo& tag) {
    switch (tag.Kind) {
    // The element closes before its boundary is noted, so the breaks follow its end.
    case TTagKind::Style:
    case TTagKind::Font:
    case TTagKind::Anchor:
        Close(tag);
        Block(tag.BlankLines);
        break;
    case TTagKind::Block:
    case TTagKind::Item:
        Block(tag.BlankLines);
        break;
    case TTagKind::Cell:
        Blank();
        break;
    case TTagKind::Break:
        Break(); // as browsers read </BR>
        break;
    case TTagKind::Body:
    case TTagKind::Skipped:
        break;
    }
}

bool TReader::HasAttribute(std::wstring_view name) const {
    return std::any_of(attributes_.begin(), attributes_.end(),
                       [&](const TAttribute& a) { return HtmlSameName(a.Name, name); });
}

// The first COLOR and the first SIZE count; values that do not parse change nothing.
TEffect TReader::FontEffect() const {
    TEffect effect;
    bool colourSeen = false;
    bool sizeSeen = false;
    for (const TAttribute& a : attributes_) {
        if (!colourSeen && HtmlSameName(a.Name, L"color")) {
            colourSeen = true;
            effect.Colour = HtmlParseColour(a.Value);
        } else if (!sizeSeen && HtmlSameName(a.Name, L"size")) {
            sizeSeen = true;
            effect.Size = HtmlParseFontSize(a.Value);
        }
    }
    return effect;
}

void TReader::Push(const TTagInfo& tag, const TEffect& effect) {
    // Past kMaxOpen the element is not pushed, and its text takes the style of the elements below.
    if (open_.size() >= kMaxOpen) {
        return;
    }
    open_.push_back(
        {&tag, effect, Apply(Style(), effect), Hidden() || effect.Hidden, Preformatted() || effect.Preformatted});
}

// The nearest open element of the tag ends; those opened after it stay open, as in a browser.
void TReader::Close(const TTagInfo& tag) {
    size_t k = open_.size();
    while (k > 0 && open_[k - 1].Tag != &tag) {
        --k;
    }
    // An end tag with no open element of its kind does nothing.
    if (k == 0) {
        return;
    }
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k - 1));
    for (size_t i = k - 1; i < open_.size(); ++i) {
        const TOpen* below = i > 0 ? &open_[i - 1] : nullptr;
        TOpen& o = open_[i];
        o.Style = Apply(below != nullptr ? below->Style : kDefault, o.Own);
        o.Hidden = (below != nullptr && below->Hidden) || o.Own.Hidden;
        o.Preformatted = (below != nullptr && below->Preformatted) || o.Own.Preformatted;
    }
}

void TReader::Character(uint32_t codePoint) {
    codePoint = HtmlCharacterReference(codePoint);
    if (codePoint > 0xFFFF) {
        const uint32_t v = codePoint - 0x10000;
        // Above 0xFFFF the code point becomes a surrogate pair: U+1F600 gives v = 0xF600, then
        // 0xD83D and 0xDE00.
        const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
        Text(std::wstring_view(pair, 2));
    } else if (IsBlank(static_cast<wchar_t>(codePoint))) {
        if (Preformatted()) {
            PreformattedBlank(static_cast<wchar_t>(codePoint));
        } else {
            Blank();
        }
    } else if (codePoint >= 0x20) {
        const wchar_t c = static_cast<wchar_t>(codePoint);
        Text(std::wstring_view(&c, 1));
    }
}

void TReader::Text(std::wstring_view text) {
    if (Hidden()) {
        return;
    }
    // A pending block boundary is laid out first, then a pending blank in the style it had when
    // seen, so only text makes either appear.
    FlushBlock();
    if (blankPending_) {
        blankPending_ = false;
        Append(L" ", blankStyle_);
    }
    Append(text, Style());
    lineHasText_ = true;
    anyText_ = true;
}

void TReader::Blank() {
    // One blank at most, only after text on the line, and never right after a block boundary.
    if (Hidden() || !lineHasText_ || blankPending_ || blockPending_ != kInline) {
        return;
    }
    blankPending_ = true;
    blankStyle_ = Style();
}

void TReader::Break() {
    if (Hidden()) {
        return;
    }
    FlushBlock();
    // A break cancels a pending blank, so no space starts the next line.
    blankPending_ = false;
    AppendBreak(Style());
    lineHasText_ = false;
    // A break counts as content, so later blocks add their breaks after it.
    anyText_ = true;
}

void TReader::Block(int blankLines) {
    if (Hidden() || blankLines == kInline) {
        return;
    }
    blankPending_ = false;
    // Boundaries that meet take the larger count instead of adding up.
    blockPending_ = std::max(blockPending_, blankLines);
}

// A block at the top of the page opens no empty lines.
void TReader::FlushBlock() {
    if (blockPending_ == kInline) {
        return;
    }
    if (anyText_) {
        // The break count is the blank lines plus one to end a line holding text; the breaks take
        // the last run's style, and anyText_ ensures a run exists.
        const THtmlStyle style = runs_.back().Style;
        for (int k = blockPending_ + (lineHasText_ ? 1 : 0); k > 0; --k) {
            AppendBreak(style);
        }
    }
    blockPending_ = kInline;
    lineHasText_ = false;
}

void TReader::Append(std::wstring_view text, const THtmlStyle& style) {
    // Text joins the last run when the styles match and that run is not a break, so each run has
    // one style.
    if (runs_.empty() || runs_.back().LineBreak || runs_.back().Style != style) {
        runs_.push_back({std::wstring(), style, false});
    }
    runs_.back().Text.append(text);
}

void TReader::AppendBreak(const THtmlStyle& style) {
    runs_.push_back({std::wstring(), style, true});
}

} // namespace

std::vector<THtmlRun> ReadHtml(std::wstring_view html) {
    return TReader(html).Read();
}

// Length in UTF-16 units of the longest stretch between breaks, adding up the runs: "ab", "cde",
// break, "f" gives 5.
size_t LongestHtmlParagraph(const std::vector<THtmlRun>& runs) {
    size_t longest = 0;
    size_t current = 0;
    for (const THtmlRun& run : runs) {
        current = run.LineBreak ? 0 : current + run.Text.size();
        longest = std::max(longest, current);
    }
    return longest;
}
