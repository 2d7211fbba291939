// Head, heading, directions and foot shared by every activity page.
#include "pages/HtmlText.h"
#include "pages/PageParts.h"
#include "pages/WritePages.h"

namespace lq {

// The slash follows each "<" and nothing is reordered, so "<u><strong>" comes back as
// "</u></strong>". An empty string gives an empty string, so HeadingLine can call this even when a
// style is unset.
std::string CloseTags(const std::string& openTags) {
    std::string out;
    // Each character adds at most one slash, so twice the input length is the most the result can
    // need.
    out.reserve(openTags.size() * 2);
    for (const char c : openTags) {
        out.push_back(c);
        if (c == '<')
            out.push_back('/');
    }
    return out;
}

// The tags and attributes go in as they are because they are markup already; only HeadingText is
// escaped. ClipArtTag is added twice, before and after the text.
std::string HeadingLine(const PageFormat& f) {
    // One flag decides both the opening and the closing font tag, so the two stay paired when only
    // the colour or only the font is set.
    const bool font = !f.HeadingColorAttr.empty() || !f.HeadingFontAttr.empty();
    std::string line = "<p align=\"center\">";
    line += f.ClipArtTag;
    line += f.HeadingStyleTags;
    line += f.HeadingSizeTags;
    if (font)
        line += "<font " + f.HeadingFontAttr + f.HeadingColorAttr + ">";
    line += " " + HtmlText(f.HeadingText) + " ";
    line += f.ClipArtTag;
    if (font)
        line += "</font>";
    line += CloseTags(f.HeadingSizeTags);
    line += CloseTags(f.HeadingStyleTags);
    return line;
}

// The address is both checked and escaped by HtmlLinkAddress, while the link text keeps its
// character references through HtmlText.
std::string LinkLine(const PageFormat& f) {
    // An address a page may not carry leaves the whole link out.
    const std::string address = HtmlLinkAddress(f.LinkUrl);
    if (address.empty())
        return {};
    return "<p align=\"center\"><a href=\"" + address + "\"><strong>" + HtmlText(f.LinkText) +
           "</strong></a></p>";
}

void AddPageFontLine(const PageFormat& f, Lines& lines) {
    if (!f.PageFontAttr.empty())
        lines.push_back("<font " + f.PageFontAttr + ">");
}

namespace {

const char* const kBlankParagraph = "<p align=\"center\">&nbsp;</p>";

// The title is inserted as it comes, so the caller must escape it first. The heading line comes
// last, so whatever follows is added below it.
void AddHead(const ActivityState& state, const std::string& title, Lines& lines) {
    lines.insert(lines.end(), {"<html>", "", "<head>", kCharsetLine, "<title>" + title + "</title>",
                               "</head>", "", state.BodyTag, "", HeadingLine(state)});
}

void AddNoDirections(Lines& lines) {
    lines.insert(lines.end(), {"", kBlankParagraph, ""});
}

// The same EmailAddress test picks the buttons in AddFormClosing; change both together, or the
// directions will name a button the page lacks.
std::string QuizSentence(const ActivityState& state) {
    return state.EmailAddress.empty()
               ? "When you have filled in all of the answers, click the button at the bottom to "
                 "print the quiz."
               : "When you have filled in all of the answers, click the button at the bottom to "
                 "email the quiz results to your teacher.";
}

} // namespace

// Kinds without directions give "", which WritePageHeader takes as the signal for a blank
// paragraph instead. The text is put into the page unescaped, so it must stay valid HTML.
std::string PageDirections(const ActivityState& state) {
    switch (state.ActivityKind) {
    case kScramble:
        return "Directions: Unscramble each vocabulary word below.";
    case kFillInQuiz:
        return "Directions: In each box below, type in the word that matches the definition "
               "beside it. " +
               QuizSentence(state);
    case kMultipleChoice:
        return "Directions: For each question, click the best answer choice. " +
               QuizSentence(state);
    default:
        return {};
    }
}

// Must run before the writer of the page body, because it clears both pages and the body writers
// only append.
void WritePageHeader(const ActivityState& state, PageSet& pages) {
    pages.Main.clear();
    AddHead(state, HtmlText(state.HeadingText), pages.Main);
    if (const std::string directions = PageDirections(state); !directions.empty())
        pages.Main.push_back("<p align=\"center\"><strong><em>" + directions +
                             "</em></strong></p>");
    else
        AddNoDirections(pages.Main);

    pages.Key.clear();
    // Set here once; WritePageFooter and SavePageSet rely on it to decide whether a key is closed
    // and written.
    pages.HasKey = state.ActivityKind != kStudyGuide;
    if (!pages.HasKey)
        return;
    // Only the title is marked as the key; the visible heading is the same on both pages.
    AddHead(state, HtmlText(state.HeadingText) + " (Answer Key)", pages.Key);
    AddNoDirections(pages.Key);
}

// Runs after the body writer. Done is left alone because AddQuizDone adds its own link and closing
// tag.
void WritePageFooter(const ActivityState& state, PageSet& pages) {
    const auto addFoot = [&](Lines& lines) {
        if (const std::string link = LinkLine(state); !link.empty())
            lines.push_back(link);
        lines.push_back("</body>");
        lines.push_back("</html>");
    };
    addFoot(pages.Main);
    if (pages.HasKey)
        addFoot(pages.Key);
}

// The main page goes first, then the key, then the confirmation page. A failure returns at once,
// and files already written stay in the folder.
Status SavePageSet(const PageSet& pages, const std::filesystem::path& folder) {
    if (auto s = WriteLines(folder / kMainPageName, pages.Main); !s)
        return s;
    if (pages.HasKey)
        if (auto s = WriteLines(folder / kKeyPageName, pages.Key); !s)
            return s;
    if (pages.HasDone)
        if (auto s = WriteLines(folder / kQuizDoneName, pages.Done); !s)
            return s;
    return Status::Ok();
}

// The lists are not const because the multiple-choice writer rebuilds AnswerList; the other
// writers take them as const. Random and draws are passed on to that writer alone.
Status WritePages(const ActivityState& state, HandOverLists& lists, Random& random,
                  const std::filesystem::path& folder, PageDraws* draws) {
    PageSet pages;
    // Emptied for every kind, so a caller never sees the draws of an earlier run.
    if (draws)
        *draws = {};
    switch (state.ActivityKind) {
    case kWordSearch:
        WritePageHeader(state, pages);
        WriteWordSearchPage(state, lists, pages);
        break;
    case kCrossword:
        WritePageHeader(state, pages);
        WriteCrosswordPage(state, lists, pages);
        break;
    case kScramble:
        WritePageHeader(state, pages);
        WriteScramblePage(state, lists, pages);
        break;
    case kStudyGuide:
        WritePageHeader(state, pages);
        WriteStudyGuidePage(state, lists, pages);
        break;
    case kFillInQuiz:
        WritePageHeader(state, pages);
        WriteFillInPage(state, lists, pages);
        break;
    case kMultipleChoice:
        // Checked before a page is built or AnswerList is cleared, so a refusal leaves both the
        // lists and the files as they were.
        if (auto s = CheckMultipleChoiceChoices(state, lists); !s)
            return s;
        WritePageHeader(state, pages);
        WriteMultipleChoicePage(state, lists, random, pages, draws);
        break;
    default:
        return Status::Ok(); // no page for an unknown kind
    }
    WritePageFooter(state, pages);
    return SavePageSet(pages, folder);
}

} // namespace lq
