#!/usr/bin/env python3
"""Lays out the capital gains, baby bonus and family tax benefit pages:
writes their forms/*.script files and their rows of the field inventory
forms/return-fields.tsv from the item lists below, with the page writer of
layout.py.

forms/tools/layout.py runs it after the other pages; to lay out only these,
run from the repository's top folder after changing an item:
    python3 forms/tools/family_schedules.py
then build; print_tests (ScheduleScripts.*) checks the inventory against the
compiled scripts and the lodgment dictionary.

Worksheet pages print the worksheet row the print-out has loaded into the
work fields (710 to 749, 1100 to 1199), so a work field's format code follows
its type in the lodgment dictionary's block for that worksheet kind. List
pages are schedule bands: a heading, one line per row of their list and a
total, with the banner and the taxpayer's name on every page.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402
from layout import c  # noqa: E402

ROOT = layout.ROOT

# ---------------------------------------------------------------------------
# Types of the work fields, by the worksheet block of the lodgment dictionary.

def block_types(list_tag):
    src = open(os.path.join(ROOT, "src/lodge/LodgmentDictionary.cpp"), encoding="latin-1").read()
    records = re.findall(r"\{(\d+), \"([A-Z]*)\", '(.)', '(.)', (\d+)\}", src)
    types, inside = {}, False
    for tag, code, flag, typ, width in records:
        tag = int(tag)
        if typ in "Ww":
            if inside:
                break
            inside = tag == list_tag
            continue
        if not inside or flag == "M":
            continue
        if flag == "E" and tag == 0:
            break
        types.setdefault(tag, (typ, int(width)))
    return types

# The worksheet whose row each script prints, by the tag of its list.
WORKSHEET_OF_SCRIPT = {
    "SCHEDCGT": 1220,  # capital gains schedule, kind 469
    "BBDET": 769, "BBONELG": 769,  # baby bonus claim, kind 18
    "FTB1": 771,  # claim schedule, kind 20
    # The claim's additional schedules (kind 27, not lodged) hold the claim schedule's tables.
    "FTB8SCMP": 771, "FTBMATSC": 771, "FTBPOSSC": 771,
    "FTB2": 770, "FTB3": 770, "FTBSPSC": 770,  # spouses, kind 19
    "FTB4": 773, "FTB5": 773, "FTBDSC": 773,  # dependants, kind 22
    "FTB6": 777, "FTB7": 777, "FTBPRSC": 777, "FTBDRSC": 777,  # family profiles, kind 26
}

CODE_OF_TYPE = dict(layout.CODE_OF_TYPE, q=6, E=6, U=0, y=3)


def kind_for(script):
    types = block_types(WORKSHEET_OF_SCRIPT[script]) if script in WORKSHEET_OF_SCRIPT else {}

    def kind(tag, opts):
        typ, width = types.get(tag) or layout.DICT.get(tag, (None, 0))
        code = opts.get("code")
        if code is None:
            if typ is None:
                sys.exit(f"{script}: field {tag} has no lodgment type: give it a code")
            code = CODE_OF_TYPE[typ]
            if typ == "T" and width <= 3:
                code = 5
        opts.setdefault("width", width or 10)
        opts["derived"] = True  # printed from the worksheet, never typed on the page
        return code, typ
    return kind


def lodgment_type(script, tag):
    if script in WORKSHEET_OF_SCRIPT:
        return block_types(WORKSHEET_OF_SCRIPT[script]).get(tag, ("", 0))[0]
    return layout.DICT.get(tag, ("", 0))[0]

# ---------------------------------------------------------------------------
# Worksheet pages: absolute pages with their own head (the taxpayer's name and
# tax file number), since a page that always prints gets none from the report.

class PageWriter(layout.Writer):
    def __init__(self, name, pages, gaps=None):
        super().__init__(name, pages, gaps)
        self.kind = kind_for(name)

    def new_page(self, title):
        super().new_page(title)
        if self.pages == 1:
            # A one-page worksheet prints once per worksheet: "Page 1" on each would mislead.
            del self.lines[-3:]
        self.out("  font brush=22 face=0 size=8 style=0 color=27 align=0")
        self.out("  place x=40 y=112")
        self.out('  text value="Taxpayer Name"')
        self.out("  place x=270 y=104 x2=1180 h=44")
        self.out("  field tag=397 width=100 code=0 flags=1 size=8 screen=0")
        self.out("  font brush=22 face=0 size=8 style=0 color=27 align=0")
        self.out("  place x=1230 y=112")
        self.out('  text value="Tax File Number"')
        self.out("  place x=1480 y=104 x2=1800 h=44")
        self.out("  field tag=1 width=11 code=12 flags=1 size=8 screen=0")
        self.out("  pen brush=22 bstyle=0 pen=27 width=10 pstyle=0")
        self.out("  line x=40 y=160 x2=1820 h=0")
        self.y = 180

    def row(self, item, screen, label, cells):
        if label == "GRID":
            return self.grid(item, screen, *cells)
        if label == "TABLES":
            return self.side_by_side(item, screen, cells)
        if label != "COLUMNS":
            return super().row(item, screen, label, cells)
        # Headings over the boxes of the rows that follow (three or four boxes a row).
        slot = (layout.FIELD_R - 800) // len(cells)
        self.out("  font brush=22 face=0 size=8 style=1 color=1 align=0")
        for i, heading in enumerate(cells):
            self.out(f"  place x={800 + i * slot} y={self.y + 4}")
            self.out(f'  text value="{heading}"')
        self.y += 40


    def grid(self, item, screen, title, list_tag, columns, rows):
        """A table of the worksheet: one box per column, tall enough for `rows`
        rows. The print-out freezes these pages, which writes every row of a
        column into its box, one a line."""
        height = 60 + rows * GRID_LINE
        self.guard(height + 50, title)
        self.out("  font brush=22 face=0 size=9 style=1 color=1 align=0")
        self.out(f"  place x={layout.LABEL_X} y={self.y + 6}")
        self.out(f'  text value="{title}"')
        self.y += 50
        self.table(item, screen, title, list_tag, columns, rows, layout.LABEL_X, layout.FIELD_R, height, "Event")
        self.y += height + 20

    def table(self, item, screen, title, list_tag, columns, rows, left, right, height, head):
        """A table's frame and its columns from left to right, the column
        named "Event" headed `head`."""
        self.out("  pen brush=22 bstyle=0 pen=27 width=5 pstyle=0")
        self.out(f"  rect x={left} y={self.y} x2={right} h={height}")
        x = left
        total = sum(width for _, width, _ in columns)
        for i, (heading, width, align) in enumerate(columns):
            width = width * (right - left) // total
            self.out("  font brush=25 face=0 size=8 style=1 color=1 align=2")
            self.out(f"  place x={x} y={self.y} x2={x + width} h=50")
            self.out(f'  text value="{head if heading == "Event" else heading}"')
            self.out(f"  font brush=22 face=0 size=8 style=0 color=1 align={align}")
            # The column's text stops short of a line beyond the table's rows:
            # the rows that do not fit print on the schedules that follow.
            self.out(f"  place x={x + 10} y={self.y + 56} x2={x + width - 10} h={rows * LINE_PITCH - 4}")
            # No frame (1), see-through (128): flags of 1 alone would mark a cell
            # of a row group, which prints one row only.
            self.out(f"  field tag={list_tag} columns={len(columns)} column={i} code=9 flags=129")
            self.inventory.append((self.name, self.page, item, f"{title}: {heading}", list_tag, 9, screen,
                                   x + 10, self.y + 56, "field"))
            x += width

    def side_by_side(self, item, screen, tables_):
        """Tables side by side without a title line above them: an events
        table's "Event" column is headed with the table's title, so that
        half a page holds a dependant's seven tables."""
        rows = max(table[3] for table in tables_)
        height = 60 + rows * GRID_LINE
        self.guard(height, tables_[0][0])
        weights = [sum(width for _, width, _ in table[2]) for table in tables_]
        left = layout.LABEL_X
        span = layout.FIELD_R - layout.LABEL_X - 20 * (len(tables_) - 1)
        for (title, list_tag, columns, table_rows), weight in zip(tables_, weights):
            right = left + span * weight // sum(weights)
            self.table(item, screen, title, list_tag, columns, table_rows, left, right, height, title)
            left = right + 20
        self.y += height + 16


GRID_LINE = 34  # room for one line of a frozen table column at 8 points
LINE_PITCH = 33  # the distance from one such line to the next as printed


def pages_script(name, items, pages, title):
    w, text, _ = layout.lay_out(name, items, pages, title, PageWriter)
    text = text.replace("forms/tools/layout.py", "forms/tools/family_schedules.py", 1)
    for p in range(1, w.page + 1):
        print(f"{name} page {p}: ends at {w.ends.get(p, 0)} of {layout.PAGE_LIMIT}")
    return text, w.inventory

# ---------------------------------------------------------------------------
# List schedules: relative bands on a list, after a banner band.

RETAIN = "Retain this page for your records - the information on this page is NOT sent to the Orn."
ATTACH = "Attach this page to your tax return - the information on this page is sent to the Orn."


def banner_band(text):
    return [
        "# Never printed: its page-top group is the banner at the foot of every schedule page.",
        "band condition=9999 letter=R height=0",
        "  begin-pagetop",
        "  font brush=26 face=0 size=9 style=1 color=1 align=2",
        "  place x=25 y=2690 x2=1835 h=60",
        f'  text value="{text}"',
        "  end-pagetop",
    ]


def list_band(name, band, list_tag, title, note, columns, totals=(), min_rows=0, screen=0, details=(),
              list_columns=None):
    """One schedule band on a list: columns are (heading, width, code) with
    code 9 (text, left) or 32 (amount, right), or (heading, width, code,
    column) to print another column of the list's `list_columns`; totals
    names printed columns by their place."""
    cells = [col[3] if len(col) > 3 else i for i, col in enumerate(columns)]
    columns = [col[:3] for col in columns]
    list_columns = list_columns or len(columns)
    out = [f"# {title}: one line per row of list {list_tag}",
           f"band condition={list_tag} letter=R height=0"]
    inventory = []
    head_h = (200 if note else 150) + 60 * len(details)
    out += [f"  begin-heading height={head_h}",
            "  font brush=22 face=0 size=11 style=1 color=1 align=0",
            "  place x=25 y=20 x2=1835 h=50",
            f'  text value="{title}"']
    if note:
        out += ["  font brush=22 face=0 size=8 style=2 color=1 align=23",
                "  place x=25 y=0 x2=1835 h=50",
                f'  text value="{note}"']
    # Details of the worksheet the list belongs to, above its column headings.
    for label, tag, code, width in details:
        out += ["  font brush=22 face=0 size=9 style=0 color=1 align=0",
                "  place x=25 y=10 x2=500 h=50",
                f'  text value="{label}"',
                "  place x=500 y=-50 x2=1835 h=50",
                f"  field tag={tag} width={width} code={code} flags=1 size=9 screen={screen}"]
        inventory.append((name, band, "-", label, tag, code, screen, 500, -50, "field"))
    out += ["  font brush=25 face=0 size=8 style=1 color=1 align=2"]
    lefts, x = [], 25
    for i, (heading, width, code) in enumerate(columns):
        lefts.append((x, x + width))
        out += [f"  place x={x} y={10 if i == 0 else -60} x2={x + width} h=60", f'  text value="{heading}"']
        x += width
    if x != 1835:
        sys.exit(f"{name} band {band}: columns end at {x}, not 1835")
    out += ["  end-heading",
            f"  begin-rows height=50 list={list_tag} columns={list_columns} min={min_rows} suppress=0",
            "  font brush=22 face=0 size=9 style=0 color=1 align=0"]
    for i, ((heading, width, code), (l, r)) in enumerate(zip(columns, lefts)):
        y = 0 if i == 0 else -50
        out += [f"  place x={l + 10} y={y} x2={r - 10} h=50",
                f"  field tag={list_tag} columns={list_columns} column={cells[i]} code={code} flags=0"]
        inventory.append((name, band, "-", f"{title}: {heading}", list_tag, code, screen, l + 10, y, "field"))
    out += ["  end-rows"]
    if totals:
        out += ["  begin-totals height=70",
                "  pen brush=22 bstyle=0 pen=27 width=10 pstyle=0",
                "  line x=25 y=5 x2=1835 h=0",
                "  font brush=22 face=0 size=9 style=1 color=1 align=0",
                f"  place x=35 y=5 x2={lefts[totals[0]][0]} h=50",
                '  text value="Total"']
        for i in totals:
            l, r = lefts[i]
            out += [f"  place x={l + 10} y=-50 x2={r - 10} h=50",
                    f"  field tag={list_tag} columns={list_columns} column={cells[i]} code=33 flags=0"]
            inventory.append((name, band, "-", f"{title}: total {columns[i][0].lower()}", list_tag, 33, screen,
                              l + 10, -50, "field"))
        out += ["  end-totals"]
    return out, inventory


def list_script(name, banner, bands):
    lines = [f"# {name}: generated by forms/tools/family_schedules.py from its item lists; edit those, not this file.", ""]
    inventory = []
    if banner:
        lines += banner_band(banner)
    for i, band in enumerate(bands, start=2 if banner else 1):
        out, inv = list_band(name, i, **band)
        lines += [""] + out
        inventory += inv
    return "\n".join(lines) + "\n", inventory

# ---------------------------------------------------------------------------
# The capital gains schedule: one worksheet of kind 469, four pages. Part A's
# seven rows each have an indexation, a discount and an other column.

CGT = 2201  # the capital gains section of the interview
DATE, AMOUNT, TEXT = 4, 1, 0  # format codes of the fields with no lodgment type

def methods(label, first):
    return (label, [c(first), c(first + 1), c(first + 2)])


METHODS = ("COLUMNS", ["Indexation method", "Discount method", "Other methods"])

SCHEDCGT = [
    ("", "About this schedule", CGT, [
        # Its one worksheet's name says nothing to the taxpayer: not printed.
        ("NOTE", "The capital gains schedule filled in from your capital gains worksheets. Each line shows the "
                 "amounts worked out by the indexation method, the discount method (before the discount) and "
                 "other methods."),
    ]),
    ("A", "Current year capital gains", CGT, [
        METHODS,
        # The rows the calculator adds each kind of asset to.
        methods("Shares and units in unit trusts", 711),
        methods("Real estate", 714),
        methods("Capital gains distributed from trusts", 717),
        methods("Collectables (after losses on collectables)", 720),
        methods("Other assets, including personal use assets", 723),
        methods("Assets of a business, including goodwill", 726),
        methods("Other capital gains events", 729),
    ]),
    ("B", "Capital losses of this year", CGT, [
        ("Capital losses on collectables made this year", [c(735)]),
        ("Other capital losses made this year", [c(736)]),
    ]),
    ("C", "Net capital losses of earlier years", CGT, [
        ("Net capital losses on collectables from earlier years", [c(1101, code=AMOUNT)]),
        ("Other net capital losses from earlier years", [c(1102, code=AMOUNT)]),
    ]),
    "PAGE",
    ("D", "Capital losses applied", CGT, [
        METHODS,
        ("Capital losses of this year applied", [c(739), c(740), c(741)]),
        ("Net capital losses of earlier years applied", [c(743), c(744), c(745)]),
        ("Capital losses transferred in (not for individuals)", [c(747), c(748), c(749)]),
    ]),
    ("E", "Capital gains after losses", CGT, [
        METHODS,
        methods("Gains not eligible for the small business concessions", 1105),
        methods("Gains eligible for the small business concessions", 1108),
    ]),
    ("F", "CGT discount", CGT, [
        ("Half of the discount method gains not eligible for the concessions", [c(1114)]),
        ("Half of the discount method gains eligible for the concessions", [c(1115)]),
    ]),
    ("G", "Small business concessions", CGT, [
        METHODS,
        methods("Small business 50% active asset reduction", 1116),
        methods("Small business retirement exemption", 1119),
        methods("Small business rollover", 1122),
    ]),
    "PAGE",
    ("H", "Net capital gain", CGT, [
        METHODS,
        methods("Total of the discount and the concessions", 1125),
        methods("Net capital gain", 1128),
    ]),
    ("I", "Net capital losses carried forward to later income years", CGT, [
        ("Net capital losses from collectables", [c(1132)]),
        ("Other net capital losses", [c(1133)]),
    ]),
    ("J", "Capital gains disregarded", CGT, [
        ("Amount of capital gains disregarded by an exemption or rollover", [c(1134)]),
        ("Exemption or rollover code (G, O, R, S or U)", [c(1135)]),
    ]),
    ("K", "Earnout arrangements", CGT, [
        ("Did you have an earnout arrangement?", [c(1136, sub="Yes"), c(1167, sub="No")]),
        ("COLUMNS", ["Received", "Paid", "Still to come"]),
        ("Amounts of the earnout arrangement", [c(1137), c(1138), c(1139)]),
    ]),
    "PAGE",
    ("L", "Losses transferred within a group (not for individuals)", CGT, [
        ("NOTE", "Parts L, O and P are for companies, trusts and funds; an individual leaves them blank."),
        ("Was a capital loss transferred?", [c(1140, sub="Yes"), c(1141, sub="No")]),
        ("Number of the group member", [c(1142)]),
        ("Tax file number of the other company", [c(1143)]),
        ("Business numbers of the other company", [c(1144, sub="ABN"), c(1145, sub="ACN")]),
        ("Capital loss transferred / net capital gain it reduced", [c(1146, sub="Loss"), c(1147, sub="Gain")]),
        ("Was a consideration paid for the transfer?", [c(1148, sub="Yes")]),
        ("Amount of the consideration", [c(1150)]),
        ("Other questions of the transfer", [c(1151, sub="1st"), c(1153, sub="2nd")]),
    ]),
    ("O", "Scrip for scrip rollover (not for individuals)", CGT, [
        ("Was a scrip for scrip rollover chosen?", [c(1155, sub="Yes")]),
        ("Capital gain rolled over", [c(1157)]),
        ("Was a replacement asset rollover chosen?", [c(1158, sub="Yes")]),
        ("Amount rolled over", [c(1160, width=12)]),
    ]),
    ("P", "Other rollovers and choices (not for individuals)", CGT, [
        ("Was a demerger rollover chosen? / amount", [c(1161, sub="Yes"), c(1163)]),
        ("Was another choice made? / amount", [c(1164, sub="Yes"), c(1166)]),
    ]),
]

# The worksheet of one asset or capital gains event (kinds 451 to 461 of the
# capital gains part): no lodgment block, so each field names its format code.
CGTWSHT = [
    ("", "The asset or event", CGT, [
        ("Description of the asset or capital gains event", [c(710, code=TEXT, width=60)]),
        ("Date acquired", [c(711, code=DATE)]),
        ("Date of the capital gains event (contract date)", [c(712, code=DATE)]),
        ("Capital proceeds", [c(713, code=AMOUNT, width=12)]),
    ]),
    ("", "Cost base", CGT, [
        ("Money paid or the market value of property given to acquire the asset", [c(714, code=AMOUNT, width=12)]),
        ("Incidental costs of acquiring and disposing of the asset", [c(715, code=AMOUNT, width=12)]),
        ("Costs of owning the asset (not deductible)", [c(716, code=AMOUNT, width=12)]),
        ("Capital costs to increase or preserve the asset's value", [c(717, code=AMOUNT, width=12)]),
        ("Capital costs to establish, preserve or defend title to the asset", [c(718, code=AMOUNT, width=12)]),
        ("Date the amounts to increase the value or keep title were spent, if not when acquired",
         [c(719, code=DATE)]),
        ("Total cost base", [c(720, code=AMOUNT, width=12)]),
        ("Indexed cost base", [c(721, code=AMOUNT, width=12)]),
        ("Reduced cost base", [c(722, code=AMOUNT, width=12)]),
    ]),
    ("", "Capital gain or capital loss", CGT, [
        ("Capital gain by the indexation method", [c(723, code=AMOUNT, width=12)]),
        ("Capital gain by the discount method (before the discount)", [c(724, code=AMOUNT, width=12)]),
        ("Capital gain by other methods", [c(725, code=AMOUNT, width=12)]),
        ("Capital loss", [c(726, code=AMOUNT, width=12)]),
        ("Method chosen", [c(727, code=TEXT, width=30)]),
    ]),
]

CGTNASS = dict(list_tag=1199, title="Capital gains tax worksheet: parcels of the asset", screen=CGT,
               note="One line for each parcel acquired at a different time; the totals carry to the worksheet.",
               details=[("Asset or event", 710, TEXT, 60)],
               columns=[("Acquired on", 250, 9), ("Units", 200, 32), ("Cost base", 340, 32),
                        ("Indexed cost base", 340, 32), ("Capital proceeds", 340, 32),
                        ("Capital gain or loss", 340, 32)],
               totals=(1, 2, 3, 4, 5))

CGTCHOICE = dict(list_tag=803, title="Capital gains: choices of method", screen=CGT,
                 note="Assets acquired before 21 September 1999 and held 12 months or more: the gain by "
                      "each method and the method used (I or D).",
                 # The list's fifth column is the calculator's key to the worksheet, never printed;
                 # the sixth the method the gain is worked out with, the taxpayer's choice or not.
                 list_columns=6,
                 columns=[("Asset or event", 660, 9, 0), ("Gain by indexation", 400, 32, 1),
                          ("Gain before the discount", 400, 32, 2), ("Method used", 350, 9, 5)])

CGTDISEV = [
    dict(list_tag=1200, title="Capital gains distributed from trusts", screen=CGT,
         note="Discount method gains are shown before the discount.",
         columns=[("Trust or fund", 535, 9), ("Indexation method", 425, 32), ("Discount method", 425, 32),
                  ("Other methods", 425, 32)],
         totals=(1, 2, 3)),
    dict(list_tag=1201, title="Other capital gains events", screen=CGT, note="",
         columns=[("Capital gains event", 1010, 9), ("Capital gain", 400, 32), ("Capital loss", 400, 32)],
         totals=(1, 2)),
]

# ---------------------------------------------------------------------------
# The baby bonus claim: worksheet 1 of kind 18, one page per band. The print-
# out loads bands 1 and 2 of BBDET, and both bands of BBONELG when the spouse
# transfers eligibility (731).

NUMBER, TICK = 3, 6
CHILD = ("", "The child", 7914, [
    ("Child's family name", [c(710)]),
    ("Child's given name", [c(712)]),
    ("Child's other names", [c(713)]),
    ("Child's date of birth", [c(714)]),
    ("Date you became legally responsible for the child, if not at birth", [c(715)]),
    ("Date of the child's death, if the child died", [c(716, code=DATE, width=10)]),
])

BBDET = [
    CHILD,
    ("", "The claim period", 7920, [
        ("Days of baby bonus claimed", [c(717, code=NUMBER, width=8)]),
        ("Varied claim period reported (days)", [c(718)]),
        ("Bereavement code", [c(720)]),
    ]),
    ("", "Base year", 7921, [
        ("NOTE", "The baby bonus is paid from the tax you paid in your base year: the income year before the "
                 "child arrived (2001) or the year of arrival (2002)."),
        ("Base year you chose", [c(719)]),
        ("Taxable income of the base year", [c(721)]),
        ("Gross tax of the base year", [c(722, code=AMOUNT, width=8)]),
        ("Taxable income of this year (from this return)", [c(723)]),
    ]),
    "PAGE",
    ("", "Election of the base year", 7921, [
        ("NOTE", "I elect the base year shown below for my baby bonus claim for the child named on the "
                 "previous page. I understand that the election cannot be changed once the claim is made."),
        ("Child's given name / family name", [c(712), c(710)]),
        ("Base year elected", [c(719)]),
        ("Taxable income of the base year", [c(721)]),
        ("Gross tax of the base year", [c(722, code=AMOUNT, width=8)]),
        ("Signature", []),
        ("Date", []),
    ]),
    "PAGE",
    ("", "Transferring eligibility to your spouse", 7924, [
        ("NOTE", "What your spouse could claim for this child, worked out from your spouse's own incomes and tax."),
        ("Was the other person your spouse for the whole claim period?", [c(739, code=TICK, sub="Yes"), c(740, code=TICK, sub="No")]),
        ("Spouse's taxable income in 2001", [c(741, code=AMOUNT, width=8)]),
        ("Spouse's gross tax in 2001", [c(742, code=AMOUNT, width=8)]),
        ("Spouse's taxable income in 2002", [c(743, code=AMOUNT, width=8)]),
    ]),
    "PAGE",
    ("", "Your spouse", 7933, [
        ("Spouse's family name", [c(725)]),
        ("Spouse's given name", [c(726)]),
        ("Spouse's other names", [c(737)]),
        ("Spouse's date of birth", [c(727)]),
        ("Spouse's previous family name", [c(729)]),
    ]),
    "PAGE",
    ("", "Claim details sent with your return", 7922, [
        ("Your spouse transfers eligibility to you", [c(731, code=TICK, sub="Yes")]),
        ("Your name", [c(734, code=TEXT, width=60)]),
        ("Child's name", [c(733, code=TEXT, width=80)]),
        ("Start of the claim", [c(738, code=DATE, width=10)]),
        ("Spouse's name", [c(732, code=TEXT, width=60)]),
    ]),
]

BBONELG = [
    ("", "Agreement to transfer eligibility for the baby bonus", 7925, [
        ("NOTE", "The eligible person for the child named below agrees that the taxpayer claims the baby "
                 "bonus for the child instead. Both of you sign this page; keep it with your tax records."),
        ("Child's name", [c(733, code=TEXT, width=80)]),
        ("Start of the claim", [c(738, code=DATE, width=10)]),
        ("Taxpayer claiming the bonus", [c(734, code=TEXT, width=60)]),
        ("Eligible person transferring eligibility", [c(732, code=TEXT, width=60)]),
        ("Eligible person's other names", [c(737)]),
        ("Eligible person's date of birth", [c(727)]),
        ("Eligible person's previous family name", [c(729)]),
        ("Taxpayer's signature", []),
        ("Eligible person's signature", []),
        ("Date", []),
    ]),
    "PAGE",
    ("", "Your spouse's election of the base year", 7936, [
        ("NOTE", "Your spouse, as the eligible person, elects the base year from which the bonus is worked out."),
        ("Spouse's base year", [c(735, code=5, width=4)]),
        ("Spouse's taxable income in 2001", [c(741, code=AMOUNT, width=8)]),
        ("Spouse's gross tax in 2001", [c(742, code=AMOUNT, width=8)]),
        ("Spouse's taxable income in 2002", [c(743, code=AMOUNT, width=8)]),
        ("Spouse's signature", []),
        ("Date", []),
    ]),
]

# ---------------------------------------------------------------------------
# Family tax benefit claim: the claim schedule (kind 20), spouses (19),
# dependants (22) and family profiles (26), each page printing the worksheet
# row the print-out has loaded. Their tables print whole once the page is
# frozen; the schedules take the rows a main page has no room for.

FTB = 7801
LEFT, RIGHT = 3, 4  # word-wrapped alignments: a frozen column prints one row a line


def grid(title, list_tag, columns, rows):
    return ("GRID", (title, list_tag, columns, rows))


def tables(*tables_):
    """Tables side by side, each (title, list tag, columns, rows), sharing
    the width by their columns' weights."""
    return ("TABLES", tables_)


def address(first, screen):
    return ("", "Address", screen, [
        ("Address line 1", [c(first)]),
        ("Address line 2", [c(first + 1)]),
        ("Suburb or town", [c(first + 2)]),
        ("State / postcode", [c(first + 3, sub="State"), c(first + 4, sub="Postcode")]),
        ("Country if not Australia", [c(first + 5)]),
    ])


MAINTENANCE = [("Payer number", 1, LEFT), ("Maintenance received", 2, RIGHT)]
PERIODS = [("Payer number", 1, LEFT), ("From", 1, LEFT), ("To", 1, LEFT)]
OVERSEAS = [("Left Australia", 1, LEFT), ("Returned", 1, LEFT)]


def claim_items(rows):
    return [
        address(710, FTB),
        ("", "Other income for family tax benefit", FTB, [
            ("Your target foreign income", [c(716)]),
            ("Tax-free pensions or benefits you received", [c(717)]),
            ("Deductible child maintenance you paid", [c(718)]),
        ]),
        ("", "Child maintenance", FTB, [
            grid("Maintenance you received, by payer", 719, MAINTENANCE, rows),
            grid("Periods each payer was liable to pay", 720, PERIODS, rows),
        ]),
        ("", "Time overseas", FTB, [grid("Your periods outside Australia", 721, OVERSEAS, rows)]),
    ]


def spouse_income():
    return ("", "Spouse's income for family tax benefit", FTB, [
        ("Taxable income", [c(717)]),
        ("Reportable fringe benefits", [c(718)]),
        ("Target foreign income", [c(719)]),
        ("Tax-free pensions or benefits", [c(720)]),
        ("Other income counted", [c(721)]),
        ("Less deductible child maintenance paid", [c(722)]),
    ])


def spouse_maintenance(rows):
    return ("", "Spouse's child maintenance", FTB, [
        grid("Maintenance received, by payer", 1107, MAINTENANCE, rows),
        grid("Periods each payer was liable to pay", 1108, PERIODS, rows),
    ])


def spouse_items(title, rows):
    return [
        ("", title, FTB, [
            ("Spouse number", [c(1110)]),
            ("Family name", [c(712)]),
            ("First given name", [c(713)]),
            ("Other given names", [c(714)]),
            ("Sex", [c(725, sub="Male"), c(726, code=TICK, sub="Female")]),
            ("Date of birth / date of death", [c(715), c(716)]),
            ("Tax file number / not known", [c(723), c(730, code=TICK, sub="Not known")]),
            ("Is this your spouse now?", [c(1109, sub="Yes")]),
        ]),
        address(1100, FTB),
        spouse_income(),
        spouse_maintenance(rows),
    ]


EVENTS = [("Date", 1, LEFT), ("Event", 6, LEFT)]


def dependant_items():
    """One dependant: half of a dependant page, which prints two."""
    return [
        ("", "Dependant", FTB, [
            ("Dependant number / date of birth", [c(1107), c(713)]),
            ("Family name", [c(741)]),
            ("First given name / other given names", [c(711), c(712)]),
            ("Sex / children born in the same multiple birth",
             [c(735, sub="Male"), c(736, code=TICK, sub="Female"), c(733)]),
            # Two rows, each with its own question: a "Yes" beside a blank tick
            # would read as an answer where neither applies.
            ("Date the dependant left Australia for good", [c(737, code=DATE, width=10)]),
            ("Aged 16 or more, with income over the limit", [c(739, code=TICK)]),
            tables(("Periods of care", 745, [("Your care %", 1, RIGHT), ("From", 1, LEFT), ("To", 1, LEFT),
                                             ("Care code", 1, LEFT)], 3),
                   ("Periods outside Australia", 747, OVERSEAS, 2)),
            tables(("Residence and living with you", 715, EVENTS, 2)),
            tables(("Pensions, benefits and labour market programs", 730, EVENTS, 1)),
            tables(("Absences without your consent", 731, EVENTS, 1)),
            tables(("Payments under a prescribed education scheme", 1104, EVENTS, 1)),
            tables(("Full-time education, shared care and death", 1105,
                    [("Date", 1, LEFT), ("Event", 5, LEFT), ("Your care %", 1, RIGHT)], 2)),
        ]),
    ]


# The second dependant of a page starts here: the print-out freezes the fields
# above with the first dependant loaded, and those from here with the second
# (kSecondDependantTop in src/print/PrintSelection.h says the same).
SECOND_DEPENDANT_TOP = 1440


def dependants_script(name, title):
    """A page of two dependants, each laid out as dependant_items() says."""
    w = PageWriter(name, 1)
    w.out(f"# {name}: generated by forms/tools/family_schedules.py from its item lists; edit those, not this file.")
    w.new_page(title)
    for top, foot in ((w.y, SECOND_DEPENDANT_TOP - 20), (SECOND_DEPENDANT_TOP, layout.PAGE_LIMIT)):
        if top == SECOND_DEPENDANT_TOP:
            w.out("  pen brush=22 bstyle=0 pen=27 width=10 pstyle=0")
            w.out(f"  line x=40 y={top - 10} x2=1820 h=0")
        w.y = top
        for code, text, screen, rows in dependant_items():
            w.heading(code, text)
            for r in rows:
                w.row(code, screen, r[0], r[1])
        print(f"{name}: a dependant from {top} ends at {w.y} of {foot}")
        if w.y > foot:
            sys.exit(f"{name}: a dependant runs past {foot}")
    return "\n".join(w.lines) + "\n", w.inventory


PROFILE_DEPENDANTS = [("Dependant number", 2, LEFT), ("From", 2, LEFT), ("To", 2, LEFT), ("Code", 1, LEFT),
                      ("Care %", 1, RIGHT)]


def profile_items(rows):
    return [
        ("", "Family profile", FTB, [
            ("NOTE", "A family profile is a period during which your family stayed the same: the same spouse "
                     "and the same children in your care."),
            ("Profile number", [c(710)]),
            ("From / to", [c(711), c(712)]),
            ("Spouse number in this period", [c(713)]),
            ("Number of people in the family", [c(714)]),
        ]),
        ("", "Children in this profile", FTB, [grid("Dependants and the periods they were in your care", 715,
                                                    PROFILE_DEPENDANTS, rows)]),
    ]


FTB9 = [
    # The claimant's own answers, kept outside the claim's worksheets.
    ("", "Your details for the claim", FTB, [
        ("Customer reference number", [c(1244, code=TEXT, width=10)]),
        ("Date you became entitled to claim child maintenance", [c(1246, code=DATE, width=10)]),
        ("Date you took action to obtain it", [c(1247, code=DATE, width=10)]),
        grid("When things changed for you", 1245, EVENTS, 20),
    ]),
    ("", "Declaration", FTB, [
        ("NOTE", "I, the taxpayer named at the top of this page, declare that the information I have given on "
                 "these family tax benefit pages is true and "
                 "correct. I understand that the benefit is worked out from this information and that I must "
                 "tell the paying agency of any change."),
        ("Your date of birth", [c(27)]),
        ("Your postal address", [c(398, code=TEXT, width=100)]),
        ("Signature", []),
        ("Date", []),
    ]),
    ("", "Spouse's declaration", FTB, [
        ("NOTE", "Your spouse signs here when the claim includes the spouse's income."),
        ("Spouse's signature", []),
        ("Date", []),
    ]),
]

# The schedules: the tables of a claim, a spouse or a profile with the rows
# the main pages have no room for. An additional schedule of the claim
# (worksheet kind 27) prints FTB8SCMP, and FTBMATSC and FTBPOSSC when it has
# rows for them; each of them prints lists of its own so that no row prints
# twice.
FTB8SCMP = [
    ("", "Child maintenance", FTB, [
        grid("Maintenance you received, by payer", 719, MAINTENANCE, 10),
        grid("Periods each payer was liable to pay", 720, PERIODS, 10),
    ]),
    ("", "Time overseas", FTB, [grid("Your periods outside Australia", 721, OVERSEAS, 20)]),
    # The dated rows of the dependants' pages and the declaration beyond their
    # room, each group under a line naming the table it continues.
    ("", "Dates continued", FTB, [grid("Rows the dependant pages and the declaration had no room for", 725,
                                       [("Date or from", 1, LEFT), ("To", 1, LEFT), ("What happened", 7, LEFT)],
                                       10)]),
]

FTBMATSC = [
    ("", "Child maintenance", FTB, [
        grid("Maintenance you received, by payer", 722, MAINTENANCE, 25),
        grid("Periods each payer was liable to pay", 723, PERIODS, 25),
    ]),
]

FTBPOSSC = [("", "Time overseas", FTB, [grid("Your periods outside Australia", 724, OVERSEAS, 66)])]

# A spouse beyond the two spouse pages prints here in full; the rows of any
# spouse's tables beyond its page follow on pages that name the spouse only.
FTBSPSC = [
    ("", "Spouse", FTB, [
        ("NOTE", "For spouse 1 or 2 this page goes on with the tables of the spouse's own page, whose details "
                 "and income are there; a later spouse's details are filled in below."),
        ("Spouse number", [c(1110)]),
        ("Family name / first given name", [c(712), c(713)]),
        ("Other given names", [c(714)]),
        ("Sex", [c(725, sub="Male"), c(726, code=TICK, sub="Female")]),
        ("Date of birth / date of death", [c(715), c(716)]),
        ("Tax file number / not known", [c(723), c(730, code=TICK, sub="Not known")]),
        ("Is this your spouse now?", [c(1109, sub="Yes")]),
        ("Address lines", [c(1100), c(1101)]),
        ("Suburb or town / state / postcode", [c(1102), c(1103), c(1104)]),
        ("Country if not Australia", [c(1105)]),
    ]),
    spouse_income(),
    spouse_maintenance(14),
]

FTBDRSC = [
    ("", "Family profile", FTB, [
        ("Profile number", [c(710)]),
        ("From / to", [c(711), c(712)]),
    ]),
    ("", "Children in this profile", FTB, [grid("Dependants and the periods they were in your care", 715,
                                                PROFILE_DEPENDANTS, 58)]),
]

# ---------------------------------------------------------------------------

SCRIPTS = {}
INVENTORY = []


def add(name, text_inventory):
    text, inventory = text_inventory
    SCRIPTS[name] = text
    INVENTORY.extend(inventory)


def main():
    add("SCHEDCGT", pages_script("SCHEDCGT", SCHEDCGT, 4, "Capital gains schedule 2002"))
    add("CGTWSHT", pages_script("CGTWSHT", CGTWSHT, 1, "Capital gains tax worksheet 2002"))
    add("CGTCHOICE", list_script("CGTCHOICE", RETAIN, [CGTCHOICE]))
    add("CGTNASS", list_script("CGTNASS", None, [CGTNASS]))
    add("CGTDISEV", list_script("CGTDISEV", RETAIN, CGTDISEV))
    add("BBDET", pages_script("BBDET", BBDET, 5, "Baby bonus claim 2002"))
    add("BBONELG", pages_script("BBONELG", BBONELG, 2, "Baby bonus: transfer of eligibility 2002"))
    add("FTB1", pages_script("FTB1", claim_items(10), 1, "Family tax benefit claim 2002"))
    add("FTB2", pages_script("FTB2", spouse_items("Spouse 1", 8), 1, "Family tax benefit: spouse 1"))
    add("FTB3", pages_script("FTB3", spouse_items("Spouse 2", 8), 1, "Family tax benefit: spouse 2"))
    # The work fields hold one worksheet row at a time: each profile page
    # prints the one the print-out has loaded, each dependant page two, one
    # loaded for each half.
    add("FTB4", dependants_script("FTB4", "Family tax benefit: dependants"))
    add("FTB5", dependants_script("FTB5", "Family tax benefit: dependants"))
    add("FTB6", pages_script("FTB6", profile_items(24), 1, "Family tax benefit: family profile"))
    add("FTB7", pages_script("FTB7", profile_items(24), 1, "Family tax benefit: family profile"))
    add("FTB9", pages_script("FTB9", FTB9, 1, "Family tax benefit: declaration"))
    add("FTB8SCMP", pages_script("FTB8SCMP", FTB8SCMP, 1, "Family tax benefit claim: additional information"))
    add("FTBDRSC", pages_script("FTBDRSC", FTBDRSC, 1, "Family tax benefit: dependants of a family profile"))
    add("FTBDSC", dependants_script("FTBDSC", "Family tax benefit: dependant schedule"))
    add("FTBMATSC", pages_script("FTBMATSC", FTBMATSC, 1, "Family tax benefit: maintenance schedule"))
    add("FTBPOSSC", pages_script("FTBPOSSC", FTBPOSSC, 1, "Family tax benefit: periods outside Australia"))
    add("FTBPRSC", pages_script("FTBPRSC", profile_items(24), 1, "Family tax benefit: family profile schedule"))
    add("FTBSPSC", pages_script("FTBSPSC", FTBSPSC, 1, "Family tax benefit: spouse schedule"))
    for name, text in SCRIPTS.items():
        with open(os.path.join(ROOT, "forms", name + ".script"), "w", encoding="latin-1") as f:
            f.write(text)
    layout.write_inventory(INVENTORY, tuple(SCRIPTS), lodgment_type)


if __name__ == "__main__":
    main()
