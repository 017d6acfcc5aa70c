// The summary screens that close each large part of the return: every
// item with its amount, coloured when the item holds data. The item's
// number opens its help; its description jumps to its first screen.

#include <initializer_list>
#include <string>
#include <vector>

#include "interview/FrameRules.h"
#include "interview/ScreenCatalogue.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// One row of a summary: the item's number and help topic, its first
// screen, and the fields shown: the amount, and on the income summary the
// tax withheld or credits beside it (0: none). The description names the
// figure the row shows; an empty one takes the caption of the item's first
// screen, and one that starts with a tag is written out whole (an item
// reached by two screens links each of its words).
struct SummaryRow {
  const char* item;
  int help;
  int screen;
  int amount;
  int credit = 0;
  const char* description = "";
};

constexpr int kAmountX = 470;
constexpr int kCreditX = 570;

bool AnyFilled(std::initializer_list<int> tags) {
  for (int tag : tags)
    if (FieldNotEmpty(tag)) return true;
  return false;
}

// Whether the item a row's amount belongs to holds data. Some items are
// answered by fields other than the amount shown.
bool ItemHoldsData(int tag) {
  switch (tag) {
    case 174:  // capital gains
      return AnyFilled({174, 170, 169, 175});
    case 364:  // business
      return AnyFilled({274, 984, 278, 279, 163, 164, 247, 248, 365, 366, 367, 369, 370, 371});
    case 392:
      return FieldNotEmpty(757);
    case 394:  // salary: the payers may all be on worksheets
      return FieldNotEmpty(394) || (WorksheetKindHasItems(9) && FieldEmpty(395));
    default:
      return FieldNotEmpty(tag);
  }
}

std::string CaptionOf(int screen) {
  for (const CatalogueEntry& e : ScreenCatalogueEntries())
    if (screen >= e.first && screen <= e.last && e.caption && *e.caption) {
      // "D1 - Deductions - Work Related Car Expenses": the part after the item's part.
      const std::string caption = e.caption;
      const size_t last = caption.rfind(" - ");
      return last == std::string::npos ? caption : caption.substr(last + 3);
    }
  return {};
}

std::string RowLine(const SummaryRow& row) {
  const std::string description = *row.description ? row.description : CaptionOf(row.screen);
  // X sets the indent of the lines that follow too: each row starts afresh.
  std::string line = "<X0><AL><C12;J" + std::to_string(row.help) + ">" + row.item + "<.><X50>";
  if (description.starts_with('<'))
    line += description;
  else if (row.screen != 0)
    line += "<G" + std::to_string(row.screen) + ";c" + std::to_string(row.amount) + ">" + description + "<.>";
  else
    line += "<T1>" + description + "<.>";
  line += "<X" + std::to_string(kAmountX) + "><AR><V" + std::to_string(row.amount) + "><AL>";
  if (row.credit != 0)
    line += "<X" + std::to_string(kCreditX) + "><AR><V" + std::to_string(row.credit) + "><AL>";
  return line;
}

class SummaryScreen : public TInfoScreen {
 public:
  SummaryScreen(std::string_view className, int help, const std::string& heading,
                const std::vector<SummaryRow>& rows, const std::string& columns = "", int fontSize = 10)
      : TInfoScreen(className, help) {
    ShowMoreButton = false;
    ScreenLayout layout(*this, 8);
    layout.Heading(heading);
    layout.Text({"Click on the item number (blue hyperlink) to view help for the selected item.",
                 "Click on the item description text to jump to the interview screens for that item."});
    std::vector<std::string> lines;
    if (!columns.empty()) lines.push_back(columns);
    for (const SummaryRow& row : rows) lines.push_back(RowLine(row));
    // The rows place their amounts at fixed points, so they are never wrapped.
    const int top = layout.Top();
    ScreenControl& list = AddTextLabel(
        "TextLbl3", {ScreenLayout::kLeft, top, ScreenLayout::kWidth, Height - top - 8}, std::move(lines));
    TaggedText& label = *list.Label();
    label.font.size = fontSize;
    label.Loaded();
    label.OnScreenTag = [](int tag, std::string& text) { text = FieldText(tag); };
    label.OnColorTag = [](int tag, TextColor& color) { color = ItemHoldsData(tag) ? kTitleOrange : 0; };
    LinkScreens(list);
  }
};

class TQIncSum final : public SummaryScreen {
 public:
  static constexpr std::string_view kName = "TQIncSum";
  TQIncSum()
      : SummaryScreen(kName, 300, "Income Items Summary Screen",
                      {
                          {"1", 21, 501, 394, 1347, "Salary or wages"},
                          {"2", 22, 601, 56, 55, "Allowances, earnings, tips, director's fees"},
                          {"3", 21, 501, 395, 1348, "Lump sum payments"},
                          {"4", 24, 701, 599, 63, "Eligible termination payments"},
                          {"5", 43, 1101, 65, 64, "Commonwealth of Australia allowances and payments"},
                          {"6", 44, 1201, 67, 66, "Commonwealth of Australia pensions and allowances"},
                          {"7", 45, 1301, 71, 70, "Other Australian pensions or annuities"},
                          {"8", 28, 801, 386, 385, "Attributed personal services income"},
                          {"9", 29, 901, 126, 0, "Reportable fringe benefits amounts"},
                          {"10", 46, 1501, 73, 74, "Gross interest"},
                          {"11", 47, 1601, 445, 78, "Dividends"},
                          {"12", 300, 2001, 446, 1349, "Partnerships and trusts: net amount"},
                          {"13", 300, 2501, 387, 1350, "Net personal services income"},
                          {"14", 300, 2601, 364, 1351, "Net income or loss from business"},
                          {"15", 300, 2701, 392, 0, "Net deferred non-commercial losses"},
                          {"16", 300, 2801, 167, 0, "Net farm management deposits or withdrawals"},
                          {"17", 300, 2201, 174, 0, "Net capital gain"},
                          {"18", 300, 3001, 416, 0, "Attributed foreign income"},
                          {"19", 300, 3101, 418, 192, "Foreign source income"},
                          {"20", 300, 1701, 199, 0, "Net rent"},
                          {"21", 300, 1801, 200, 0, "Bonuses from life insurance companies"},
                          {"22", 300, 3301, 207, 0, "Special professionals: taxable professional income"},
                          // The navigator's other-income screen: the first of the item asks about
                          // special professionals.
                          {"22", 300, 3303, 432, 206, "Other income"},
                          {"", 300, 0, 80, 1352, "Total income and credits"},
                      },
                      "<X" + std::to_string(kAmountX) + "><AR><T1>Income<.><AL><X" +
                          std::to_string(kCreditX) + "><AR><T1>Credits<.><AL>") {}
};

class TQDedSum final : public SummaryScreen {
 public:
  static constexpr std::string_view kName = "TQDedSum";
  TQDedSum()
      : SummaryScreen(kName, 77, "Deduction Items Summary Screen",
                      {
                          {"D1", 261, 3601, 81},
                          {"D2", 262, 3701, 83},
                          {"D3", 263, 3801, 84},
                          {"D4", 264, 3901, 86},
                          {"D5", 265, 4001, 88},
                          {"D6", 266, 4101, 1304},
                          {"D7", 267, 4201, 1334},
                          {"D8", 268, 4401, 89},
                          {"D9", 269, 4501, 90},
                          {"D10", 270, 4601, 92, 0, "Deductible UPP of an Australian pension or annuity"},
                          {"D11", 271, 4701, 93},
                          {"D12", 272, 4801, 210},
                          {"D13", 273, 4901, 211, 0, "Deductible UPP of a foreign pension or annuity"},
                          {"D14", 274, 5001, 214},
                          {"D15", 275, 5101, 98},
                          {"", 77, 0, 95, 0, "Total deductions"},
                          {"L1", 276, 5201, 378},
                      }) {}
};

class TQRebSum final : public SummaryScreen {
 public:
  static constexpr std::string_view kName = "TQRebSum";
  TQRebSum()
      : SummaryScreen(kName, 280, "Tax Offset Items Summary Screen",
                      {
                          {"T1", 280, 5501, 99, 0, "Dependants"},
                          {"T2", 282, 5801, 103},
                          {"T3", 280, 5901, 109},
                          {"T4", 280, 6001, 106},
                          {"T5", 280, 6201, 219},
                          // One offset, asked on two screens: each of its words leads to its own.
                          {"T6", 280, 6301, 220, 0, "<G6301;c220>Zone<.> or <G6312;c220>overseas forces<.>"},
                          {"T7", 280, 6401, 221},
                          {"T8", 280, 5601, 222},
                          {"T9", 280, 6501, 257},
                          {"T10", 280, 6601, 223},
                          {"", 280, 0, 112, 0, "Total tax offsets"},
                      }) {}
};

class TQOthSum final : public SummaryScreen {
 public:
  static constexpr std::string_view kName = "TQOthSum";
  TQOthSum()
      : SummaryScreen(kName, 88, "Other Items Summary Screen",
                      {
                          {"A1", 88, 7001, 121},
                          {"A2", 88, 7101, 883},
                          {"A3", 88, 7201, 107},
                          {"A4", 88, 7301, 128},
                          {"C1", 88, 6901, 226},
                      }) {}
};

class TQMedSum final : public SummaryScreen {
 public:
  static constexpr std::string_view kName = "TQMedSum";
  TQMedSum()
      : SummaryScreen(kName, 88, "Medicare Items Summary Screen",
                      {
                          {"M1", 88, 7401, 113, 0, "Number of dependent children and students"},
                          {"", 88, 7401, 114, 0, "Full exemption: number of days"},
                          {"", 88, 7401, 116, 0, "Half exemption: number of days"},
                          {"M2", 88, 7501, 120, 0, "Private patient hospital cover for the whole year"},
                          {"", 88, 7501, 117, 0, "Number of days not liable for the surcharge"},
                          {"", 88, 7501, 118, 0, "Number of dependent children"},
                      }) {}
};

}  // namespace

std::vector<ScreenClass> SummaryScreens() {
  return ScreenClasses<TQIncSum, TQDedSum, TQRebSum, TQOthSum, TQMedSum>();
}

}  // namespace qelt
