#!/usr/bin/env python3
"""Lays out the printed return: writes forms/MAINFORM.script,
forms/SUPPLEMENT.script, forms/BUSINESS.script and the field inventory
forms/return-fields.tsv from the item lists below; forms/tools/schedules.py
and forms/tools/family_schedules.py add the other printed pages to both.

Run from the repository's top folder after changing an item:
    python3 forms/tools/layout.py
then build; print_tests (FormInventory.*) checks the inventory against the
compiled scripts and the lodgment dictionary.

A field's format code follows its lodgment type unless the item gives one:
$ whole dollars 1 (amount box), C cents 2, L dollars 1 with a loss marker (7)
beside, D date 4, Q q x X Y ticks 6, I digits 5 (identifier), T text 0.
Fields the program works out (totals) are drawn as S records, answers as E.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# ---------------------------------------------------------------------------
# Lodgment types of the dictionary's top-level records.

def dictionary_types():
    src = open(os.path.join(ROOT, "src/lodge/LodgmentDictionary.cpp"), encoding="latin-1").read()
    types = {}
    block = False
    for tag, code, flag, typ, width in re.findall(r"\{(\d+), \"([A-Z]*)\", '(.)', '(.)', (\d+)\}", src):
        tag = int(tag)
        if typ in "Ww":
            block = True
            continue
        if block and flag == "E":
            block = False
            continue
        if block or flag == "M" or typ in "GMa " or tag in (0, 9998, 9999):
            continue
        types.setdefault(tag, (typ, int(width)))
    return types

DICT = dictionary_types()
# Fields of the form that the lodgment file carries in a list or not at all,
# by the same type letters.
EXTRA = {t: "T" for t in (40, 43, 46, 49, 52, 69, 202, 215)}
EXTRA.update({t: "C" for t in (41, 44, 47, 50, 53, 57, 59, 63, 70)})
EXTRA.update({t: "$" for t in (42, 45, 48, 51, 54, 58, 60, 62, 71, 203, 205, 214, 217)})
EXTRA.update({t: "L" for t in (150, 155, 199)})
# A payer's name is typed in 30 characters (the payment summary tables);
# the form shows it whole.
PAYER_NAME = 30
CODE_OF_TYPE = {"$": 1, "C": 2, "L": 1, "D": 4, "Q": 6, "q": 6, "x": 6, "X": 6, "Y": 6, "I": 5, "T": 0}

# ---------------------------------------------------------------------------
# The form, item by item. An item: (code, title, screen, rows). A row:
# (label, cells); a cell: tag, or (tag, options) with options among
# code=N, screen=N, sub="label", derived=True, width=N.
# "PAGE" starts a new page; ("NOTE", text) is a line of guidance.

def c(tag, **kw):
    return (tag, kw)

MAINFORM = [
    ("TITLE",),
    ("", "Your tax file number and details", 201, [
        ("Your tax file number", [c(1, code=12)]),
        ("Title (Mr, Mrs, Miss, Ms, Dr ...)", [c(6)]),
        ("Family name", [c(7)]),
        ("First given name", [c(576)]),
        ("Other given names", [c(577)]),
        ("Date of birth", [c(27)]),
        ("Are you an Australian resident?", [c(2, sub="Yes"), c(3, sub="No")]),
        ("Sex", [c(4, sub="Male"), c(5, sub="Female")]),
        ("Has any part of your name changed since your last return?", [c(10, sub="Yes", screen=202), c(9, sub="No", screen=202)]),
        ("Previous family name", [c(384, screen=202)]),
    ]),
    ("", "Your postal address", 203, [
        ("Address line 1", [c(11)]),
        ("Address line 2", [c(12)]),
        ("Suburb or town", [c(13)]),
        ("State / postcode", [c(14, sub="State"), c(15, sub="Postcode")]),
        ("Country if not Australia", [c(16)]),
        ("Has your postal address changed since your last return?", [c(18, sub="Yes"), c(17, sub="No")]),
        ("Your daytime phone number", [c(28, sub="Area code"), c(29, sub="Number")]),
    ]),
    ("", "Your home address", 204, [
        ("Address line 1", [c(21)]),
        ("Address line 2", [c(22)]),
        ("Suburb or town", [c(23)]),
        ("State / postcode", [c(24, sub="State"), c(25, sub="Postcode")]),
        ("Country if not Australia", [c(26)]),
        ("Is your home address the same as your postal address?", [c(19, sub="Yes"), c(20, sub="No")]),
    ]),
    ("", "Will you need to lodge an Australian tax return in the future?", 218, [
        ("Answer", [c(30, sub="Yes"), c(32, sub="No")]),
        ("Final tax return", [c(31, sub="Date")]),
    ]),
    "PAGE",
    ("", "Income", 401, [("NOTE", "Do not show cents at the income items; show the tax withheld with cents.")]),
    ("1", "Salary or wages", 504, [
        ("Your main salary and wage occupation", [c(39, screen=503)]),
        ("Occupation code", [c(38, code=3, screen=503)]),
        ("Payer 1: name", [c(40, width=PAYER_NAME)]), ("Tax withheld / gross payments", [c(41, sub="Tax"), c(42, sub="Income")]),
        ("Payer 2: name", [c(43, width=PAYER_NAME)]), ("Tax withheld / gross payments", [c(44, sub="Tax"), c(45, sub="Income")]),
        ("Payer 3: name", [c(46, width=PAYER_NAME)]), ("Tax withheld / gross payments", [c(47, sub="Tax"), c(48, sub="Income")]),
        ("Payer 4: name", [c(49, width=PAYER_NAME)]), ("Tax withheld / gross payments", [c(50, sub="Tax"), c(51, sub="Income")]),
        ("Other payers", [c(52, width=PAYER_NAME)]), ("Tax withheld / gross payments", [c(53, sub="Tax"), c(54, sub="Income")]),
    ]),
    ("2", "Allowances, earnings, tips, director's fees etc.", 602, [
        ("Tax withheld / gross amount", [c(55, sub="Tax"), c(56, sub="Income")]),
    ]),
    ("3", "Lump sum payments", 504, [
        ("Lump sum A: tax withheld / amount", [c(57, sub="Tax"), c(58, sub="Income")]),
        ("Lump sum B: tax withheld / amount", [c(59, sub="Tax"), c(60, sub="Income")]),
    ]),
    ("4", "Eligible termination payments", 702, [
        ("Tax withheld", [c(63)]),
        ("Taxable amount: post-June 1983 and other", [c(61, sub="Post-83"), c(62, sub="Other")]),
    ]),
    ("5", "Australian Government allowances and payments", 1102, [
        ("Tax withheld / amount", [c(64, sub="Tax"), c(65, sub="Income")]),
    ]),
    ("6", "Australian Government pensions and allowances", 1202, [
        ("Tax withheld / amount", [c(66, sub="Tax"), c(67, sub="Income")]),
        ("Pension offset code / veteran code", [c(68, screen=1203, sub="Code"), c(1311, screen=1206, sub="Veteran")]),
    ]),
    ("7", "Other Australian pensions or annuities", 1302, [
        ("Payer", [c(69, width=PAYER_NAME)]),
        ("Tax withheld / amount", [c(70, sub="Tax"), c(71, sub="Income")]),
    ]),
    ("8", "Attributed personal services income", 802, [
        ("Tax withheld / attributed income", [c(385, sub="Tax", code=2), c(386, sub="Income")]),
    ]),
    "PAGE",
    ("9", "Reportable fringe benefits amounts", 902, [
        ("Total reportable fringe benefits amounts", [c(126)]),
    ]),
    ("", "Total tax withheld", 0, [
        ("Add up the tax withheld at items 1 to 8", [c(72, derived=True)]),
    ]),
    ("10", "Gross interest", 1502, [
        ("Gross interest", [c(73)]),
        ("Tax file number amounts withheld", [c(74)]),
    ]),
    ("11", "Dividends", 1602, [
        ("Unfranked amount", [c(75)]),
        ("Franked amount", [c(76)]),
        ("Imputation credit", [c(77)]),
        ("Tax file number amounts withheld", [c(78)]),
    ]),
    ("", "Supplement income", 0, [
        ("Total supplement income or loss (items 12 to 22)", [c(79, derived=True, code=1)]),
        ("TOTAL INCOME OR LOSS", [c(80, derived=True, code=1)]),
    ]),
    ("", "Schedules", 0, [
        ("Supplement completed?", [c(133, sub="Yes", derived=True), c(132, sub="No", derived=True)]),
        ("Business and professional items schedule?", [c(139, sub="Yes", derived=True), c(138, sub="No", derived=True)]),
        ("Eligible termination payment schedule?", [c(141, sub="Yes", derived=True), c(140, sub="No", derived=True)]),
        ("Rental schedule?", [c(137, sub="Yes", derived=True), c(136, sub="No", derived=True)]),
        ("Schedule of additional information?", [c(135, sub="Yes", derived=True), c(134, sub="No", derived=True)]),
    ]),
    "PAGE",
    ("", "Deductions", 3501, [("NOTE", "Do not show cents at the deduction items.")]),
    ("D1", "Work-related car expenses", 3601, [("Amount / claim code", [c(81, screen=3602), c(82, sub="Code", screen=3602)])]),
    ("D2", "Work-related travel expenses", 3701, [("Amount", [c(83, screen=3702)])]),
    ("D3", "Work-related uniform, occupation specific or protective clothing", 3801, [("Amount / claim code", [c(84, screen=3804), c(85, sub="Code", screen=3804)])]),
    ("D4", "Work-related self-education expenses", 3901, [("Amount / category", [c(86, screen=3902), c(87, sub="Code", screen=3908)])]),
    ("D5", "Other work-related expenses", 4001, [("Amount", [c(88, screen=4002)])]),
    ("D6", "Project pool", 4101, [("Amount", [c(1304, screen=4102)])]),
    ("D7", "Low value pool deduction", 4201, [("Amount", [c(1334, screen=4202)])]),
    ("D8", "Interest and dividend deductions", 4401, [("Amount", [c(89, screen=4403)])]),
    ("D9", "Gifts or donations", 4501, [("Amount", [c(90, screen=4502)])]),
    ("D10", "Deductible amount of undeducted purchase price of an Australian pension or annuity", 4601, [("Amount", [c(92, screen=4602)])]),
    ("D11", "Cost of managing tax affairs", 4701, [("Amount", [c(93, screen=4702)])]),
    ("", "Deductions", 0, [
        ("Total supplement deductions (D12 to D15)", [c(94, derived=True, code=1)]),
        ("TOTAL DEDUCTIONS", [c(95, derived=True, code=1)]),
        ("Total income or loss less deductions", [c(127, derived=True, code=1)]),
    ]),
    ("L1", "Tax losses of earlier income years", 5201, [
        ("Primary production losses claimed this year", [c(208, screen=5202)]),
        ("Non-primary production losses claimed this year", [c(209, screen=5202)]),
    ]),
    ("", "TAXABLE INCOME OR LOSS", 0, [("Taxable income or loss", [c(96, derived=True)])]),
    "PAGE",
    ("", "Tax offsets", 5401, [("NOTE", "Do not show cents at the tax offset items.")]),
    ("T1", "Spouse (without dependent child), child-housekeeper or housekeeper", 5501, [
        ("Offset / code", [c(99), c(100, sub="Code")]),
        ("Child-housekeeper: separate net income", [c(97, screen=5512)]),
    ]),
    ("T2", "Senior Australians", 5801, [("Tax offset code", [c(103, screen=5809)])]),
    ("T3", "Superannuation, annuity and pension", 5901, [
        ("Personal superannuation contributions", [c(108, screen=5902)]),
        ("Offset / code", [c(109), c(110, sub="Code")]),
    ]),
    ("T4", "30% private health insurance", 6001, [("Offset", [c(106, screen=6003)])]),
    ("", "Tax offsets", 0, [
        ("Total supplement tax offsets (T5 to T10)", [c(111, derived=True, code=1)]),
        ("TOTAL TAX OFFSETS", [c(112, derived=True)]),
    ]),
    "PAGE",
    ("", "Medicare levy related items", 7401, []),
    ("M1", "Medicare levy reduction or exemption", 7402, [
        ("Number of dependent children and students", [c(113, code=3)]),
        ("Full exemption: number of days", [c(114, code=3, screen=7405)]),
        ("Half exemption: number of days / code", [c(116, code=3, screen=7405), c(115, sub="Code", screen=7415)]),
    ]),
    ("M2", "Medicare levy surcharge", 7501, [
        ("Were you and all your dependants covered by private patient hospital cover for the whole year?",
         [c(120, sub="Yes"), c(119, sub="No")]),
        ("Number of dependent children", [c(118, code=3, screen=7503)]),
        ("Number of days not liable for the surcharge", [c(117, code=3, screen=7508)]),
    ]),
    ("", "Adjustments", 6901, []),
    ("A1", "Under 18: excepted net income", 7002, [("Amount / code", [c(121), c(122, sub="Code")])]),
    ("A2", "Part-year tax-free threshold", 7102, [
        ("Date you stopped full-time education or became or ceased to be a resident", [c(124)]),
        ("Number of months eligible", [c(123, code=3)]),
        ("Income earned while a full-time student", [c(125, screen=7104)]),
    ]),
    ("A3", "Family trust distribution tax", 7202, [("Amount", [c(107)])]),
    ("A4", "Ultimate beneficiary non-disclosure tax", 7302, [("Amount", [c(128)])]),
    "PAGE",
    ("", "Spouse details - married or de facto", 7701, [
        ("Spouse's family name", [c(262)]),
        ("Spouse's first given name", [c(580)]),
        ("Spouse's other given names", [c(581)]),
        ("Spouse's date of birth", [c(265)]),
        ("Did you have a spouse for the full year?", [c(266, sub="Yes"), c(267, sub="No")]),
        ("If no, the period you had a spouse", [c(268, sub="From"), c(269, sub="To")]),
        ("Spouse's taxable income", [c(270, screen=7702)]),
        ("Spouse's Australian Government pensions", [c(271, screen=7702)]),
        ("Spouse's exempt pension income", [c(272, screen=7702)]),
        ("Spouse's share of trust income", [c(809, screen=7702)]),
        ("Spouse's reportable fringe benefits amounts", [c(808, screen=7702)]),
        ("Other spouse income", [c(810, screen=7702)]),
        ("Spouse's separate net income", [c(273, screen=7702)]),
    ]),
    ("", "Electronic funds transfer (EFT) of your refund", 224, [
        ("Do you want your refund paid into an account?", [c(34, sub="Yes"), c(33, sub="No")]),
        ("BSB number", [c(35, screen=225)]),
        ("Account number", [c(36, screen=225)]),
        ("Account name", [c(37, screen=225)]),
    ]),
    ("", "Simplified tax system", 219, [
        ("Are you eligible and electing to enter the STS?", [c(1078, sub="Yes", screen=220), c(1079, sub="No", screen=220)]),
        ("Did you elect to use the STS this year?", [c(1083, sub="Yes", screen=221), c(1084, sub="No", screen=221)]),
        ("Is the business grouped with another business?", [c(1085, sub="Yes", screen=222), c(1086, sub="No", screen=222)]),
    ]),
    ("", "Consent to use your refund for your spouse's family tax benefit debt", 226, [
        ("Spouse's customer reference number", [c(249, screen=227)]),
        ("Spouse's sex", [c(250, sub="Male", screen=227), c(251, sub="Female", screen=227)]),
        ("Spouse's family name", [c(252, screen=227)]),
        ("Spouse's first given name", [c(253, screen=227)]),
        ("Spouse's other given names", [c(254, screen=227)]),
        ("Spouse's date of birth", [c(256, screen=227)]),
    ]),
    "PAGE",
    ("", "Taxpayer's declaration", 8201, [
        ("NOTE", "I declare that the information on this tax return, including any attached schedules "
                 "and supplementary sections, is true and correct. There are penalties for making false "
                 "or misleading statements."),
        ("Your name as it appears on the return", [c(397, derived=True, code=0, width=60)]),
        ("Signature", []),
        ("Date", []),
    ]),
    ("", "Tax agent's details", 0, [
        ("Agent's reference number", [c(995, derived=True)]),
        ("Agent's telephone number", [c(996, derived=True)]),
        ("Client's reference", [c(993, derived=True)]),
        ("Contact name", [c(994, derived=True)]),
    ]),
    ("", "Tax agent's declaration", 0, [
        ("NOTE", "I declare that I have prepared this tax return, including any attached schedules and "
                 "supplementary sections, in accordance with information supplied by the taxpayer; that I "
                 "have received a declaration made by the taxpayer that the information is true and correct; "
                 "and that I am authorised by the taxpayer to lodge this tax return."),
        ("Agent's signature", []),
        ("Date", []),
    ]),
    ("", "Privacy", 0, [
        ("NOTE", "The information on this tax return is collected under the taxation laws to work out your "
                 "tax liability. Keep a copy of this return and the records you used to prepare it for five years."),
    ]),
]

SUPPLEMENT = [
    ("SUPTITLE",),
    ("12", "Partnerships and trusts", 2001, [
        ("Primary production: partnerships / trusts", [c(146, screen=2003), c(147, screen=2007)]),
        ("Primary production: landcare and water facility / other deductions", [c(148, screen=2004), c(149, screen=2004)]),
        ("Net primary production amount", [c(150, derived=True)]),
        ("Non-primary production: partnerships / trusts", [c(151, screen=2003), c(152, screen=2007)]),
        ("Non-primary production: landcare and water facility / other deductions", [c(153, screen=2004), c(154, screen=2004)]),
        ("Net non-primary production amount", [c(155, derived=True)]),
        ("Share of credits: tax withheld where ABN not quoted", [c(156, screen=2005)]),
        ("Share of franking credits / TFN amounts", [c(158, screen=2005), c(159, screen=2005)]),
        ("Share of credit for tax paid by trustee", [c(160, screen=2010)]),
    ]),
    ("13", "Personal services income", 2501, [
        ("Net personal services income", [c(387, derived=True)]),
        ("Tax withheld: voluntary agreement / ABN not quoted / labour hire or other", [c(388, screen=2513), c(389, screen=2513), c(390, screen=2513)]),
    ]),
    ("14", "Net income or loss from business", 2601, [
        ("Primary production / non-primary production", [c(163, derived=True), c(164, derived=True)]),
        ("Tax withheld: voluntary agreement / ABN not quoted / labour hire or other", [c(166, screen=2606), c(165, screen=2606), c(168, screen=2606)]),
    ]),
    ("15", "Deferred non-commercial business losses", 2701, [
        ("From a prior year / current year", [c(383, screen=2716), c(391, screen=2716)]),
        ("Net deferred non-commercial losses", [c(392, derived=True)]),
    ]),
    ("16", "Net farm management deposits or withdrawals", 2801, [("Net amount", [c(167, screen=2802)])]),
    "PAGE",
    ("17", "Capital gains", 2201, [
        ("Did you have a capital gains tax event?", [c(170, sub="Yes", screen=2323), c(171, sub="No", screen=2323)]),
        ("Total current year capital gains", [c(169, screen=2323)]),
        ("Net capital gain", [c(174, screen=2323)]),
        ("Net capital losses carried forward", [c(175, screen=2323)]),
    ]),
    ("18", "Foreign entities", 3001, [
        ("Controlled foreign company: yes / no / income", [c(179, sub="Y", screen=3002), c(178, sub="N", screen=3002), c(180, screen=3003)]),
        ("Transferor trust: yes / no / income", [c(182, sub="Y", screen=3004), c(181, sub="N", screen=3004), c(183, screen=3005)]),
        ("FIF or FLP: yes / no / income", [c(185, sub="Y", screen=3006), c(184, sub="N", screen=3006), c(186, screen=3007)]),
    ]),
    ("19", "Foreign source income and foreign assets or property", 3101, [
        ("Assessable foreign source income", [c(970)]),
        ("Net foreign employment and pension income without an undeducted purchase price / code", [c(187, screen=3103), c(188, sub="Code", screen=3103)]),
        ("Net foreign pension or annuity income with an undeducted purchase price", [c(189, screen=3105)]),
        ("Other net foreign source income", [c(190, screen=3113)]),
        ("Exempt foreign employment income", [c(191, screen=3107)]),
        ("Foreign tax credits", [c(192)]),
        ("Foreign assets of $50,000 or more?", [c(194, sub="Yes", screen=3120), c(193, sub="No", screen=3120)]),
    ]),
    ("20", "Rent", 1701, [
        ("Gross rent", [c(195, screen=1703)]),
        ("Interest deductions / capital works / other", [c(196, screen=1703), c(197, screen=1703), c(198, screen=1703)]),
        ("Net rent", [c(199, derived=True)]),
    ]),
    "PAGE",
    ("21", "Bonuses from life insurance companies and friendly societies", 1801, [
        ("Amount / code", [c(200, screen=1802), c(201, sub="Code", screen=1802)]),
    ]),
    ("22", "Other income", 3301, [
        ("Type of other income", [c(202, screen=3306)]),
        ("Category 1 / category 2 amounts", [c(203, screen=3303), c(205, screen=3303)]),
        ("Tax withheld from lump sum payments in arrears", [c(206, screen=3303)]),
        ("Special professionals: taxable professional income / eligible income", [c(207, screen=3302), c(543, screen=3302)]),
        ("Motor vehicle balancing charge / profit on sale of assets", [c(563, screen=3303), c(496, screen=3303)]),
    ]),
    ("", "Supplement income", 0, [("Total supplement income or loss", [c(79, derived=True, code=1)])]),
    ("", "Supplement deductions", 0, []),
    ("D12", "Australian film industry incentives", 4801, [("Amount", [c(210, screen=4802)])]),
    ("D13", "Undeducted purchase price of a foreign pension or annuity", 4901, [("Amount", [c(211, screen=4902)])]),
    ("D14", "Personal superannuation contributions", 5001, [("Amount", [c(214, screen=5004)])]),
    ("D15", "Other deductions", 5101, [
        ("Description", [c(215, screen=5102)]),
        ("Election expenses / other deductions", [c(216, screen=5102), c(217, screen=5102)]),
    ]),
    ("", "Supplement deductions", 0, [("Total supplement deductions", [c(94, derived=True, code=1)])]),
    "PAGE",
    ("", "Supplement tax offsets", 6101, []),
    ("T5", "Superannuation contributions on behalf of your spouse", 6201, [
        ("Contributions paid / tax offset", [c(218, screen=6204), c(219, screen=6205)]),
    ]),
    ("T6", "Zone or overseas forces", 6301, [("Tax offset", [c(220)])]),
    ("T7", "Net medical expenses", 6401, [("Tax offset", [c(221)])]),
    ("T8", "Parent, spouse's parent or invalid relative", 5601, [("Tax offset", [c(222, screen=5605)])]),
    ("T9", "Landcare and water facility", 6501, [
        ("Water facility tax offset / code", [c(887, screen=6502), c(884, sub="Code", screen=6502)]),
        ("Landcare and water facility offset brought forward from prior years", [c(955, screen=6504)]),
    ]),
    ("T10", "Other tax offsets", 6601, [("Tax offset / code", [c(223), c(224, sub="Code")])]),
    ("", "Supplement tax offsets", 0, [("Total supplement tax offsets", [c(111, derived=True, code=1)])]),
    ("", "Credits", 0, [("Total credits", [c(226, derived=True)])]),
]

BUSINESS = [
    ("BUSTITLE",),
    ("P1", "Personal services income", 2501, [
        ("Did you have a personal services payee declaration in force?", [c(173, sub="Yes", screen=2503), c(172, sub="No", screen=2503)]),
        ("Did you satisfy the results test?", [c(1335, sub="Yes", screen=2504), c(1336, sub="No", screen=2504)]),
        ("Did you receive a personal services business determination?", [c(177, sub="Yes", screen=2505), c(176, sub="No", screen=2505)]),
        ("Did 80% or more of your personal services income come from one source?", [c(1337, sub="Yes", screen=2506), c(1338, sub="No", screen=2506)]),
        ("Tests met: unrelated clients / employment / business premises", [c(826, screen=2508), c(827, screen=2509), c(828, screen=2510)]),
        ("Income: voluntary agreement / ABN not quoted", [c(131, screen=2516), c(157, screen=2516)]),
        ("Income: labour hire / other", [c(261, screen=2516), c(264, screen=2514)]),
        ("Deductions: payments to associates / other deductions", [c(284, screen=2516), c(372, screen=2516)]),
    ]),
    ("P2", "Description of main business or professional activity", 2603, [
        ("Main business or professional activity", [c(274)]),
        ("Industry code", [c(984)]),
    ]),
    ("P3", "Number of business activities", 2603, [("Number of activities", [c(381, code=3)])]),
    ("P4", "Status of your business", 2604, [("Status code", [c(393, code=3)])]),
    ("P5", "Business name and Australian business number", 2603, [
        ("Business name", [c(278)]),
        ("Australian business number", [c(382)]),
    ]),
    ("P6", "Business address", 2603, [
        ("Address line 1", [c(279)]),
        ("Address line 2", [c(280)]),
        ("Suburb or town", [c(281)]),
        ("State / postcode", [c(282, sub="State"), c(283, sub="Postcode")]),
    ]),
    ("P7", "Business on the Internet", 2605, [
        ("Did you sell goods or services using the Internet?", [c(529, sub="Yes"), c(530, sub="No")]),
    ]),
    "PAGE",
    ("P8", "Business income and expenses: income", 2607, [
        ("Gross payments where ABN not quoted: PP / NPP", [c(285), c(286)]),
        ("Gross payments under a voluntary agreement: PP / NPP", [c(288), c(289)]),
        ("Gross payments, labour hire or other specified payments: PP / NPP", [c(593), c(594)]),
        ("Assessable government industry payments: PP / NPP", [c(291), c(293)]),
        ("Government industry payments action code: PP / NPP", [c(292, sub="PP"), c(294, sub="NPP")]),
        ("Other business income: PP / NPP", [c(296), c(297)]),
    ]),
    ("", "Expenses", 2608, [
        ("Opening stock", [c(304)]),
        ("Purchases and other costs", [c(307)]),
        ("Closing stock / code", [c(310), c(311, sub="Code")]),
        ("Contractor, sub-contractor and commission expenses", [c(317)]),
        ("Superannuation expenses", [c(320)]),
        ("Bad debts", [c(323)]),
        ("Lease expenses", [c(326)]),
        ("Rent expenses", [c(329)]),
        ("Interest expenses within Australia", [c(332)]),
        ("Interest expenses overseas", [c(335)]),
        ("Depreciation expenses", [c(338)]),
        ("Motor vehicle expenses / code", [c(341), c(342, sub="Code")]),
        ("Repairs and maintenance", [c(345)]),
        ("All other expenses", [c(348)]),
        ("Total expenses: PP / NPP", [c(349, derived=True), c(350, derived=True)]),
    ]),
    "PAGE",
    ("", "Reconciliation items", 2627, [
        ("Drought investment allowance", [c(354)]),
        ("Deduction for environmental protection expenses", [c(357)]),
        ("Section 40-880 deduction", [c(1232)]),
        ("Business deduction for project pool", [c(1235)]),
        ("Landcare operations and deduction for decline in value of water facility", [c(360)]),
        ("Income / expense reconciliation adjustments", [c(363), c(376)]),
        ("Net income or loss from business this year: PP / NPP", [c(1236), c(1237)]),
        ("Deferred non-commercial losses from a prior year: PP / NPP", [c(1239), c(1240)]),
    ]),
    ("P9", "Business loss activity details", 2705, [
        ("Activity 1: description", [c(227)]),
        ("Industry code / partnership or sole trader / type of loss", [c(231), c(228), c(229)]),
        ("Deferred loss from a prior year / net loss", [c(230), c(1339)]),
        ("Activity 2: description", [c(233)]),
        ("Industry code / partnership or sole trader / type of loss", [c(237), c(234), c(235)]),
        ("Deferred loss from a prior year / net loss", [c(236), c(1340)]),
        ("Activity 3: description", [c(239)]),
        ("Industry code / partnership or sole trader / type of loss", [c(243), c(240), c(241)]),
        ("Deferred loss from a prior year / net loss", [c(242), c(1341)]),
    ]),
    ("P10", "Simplified tax system (STS) depreciating assets", 2644, [
        ("Low cost assets (less than $1000)", [c(1342)]),
        ("General pool (effective life less than 25 years)", [c(1343)]),
        ("Long life pool (effective life 25 years or more)", [c(1344)]),
    ]),
    "PAGE",
    ("P11", "Trade debtors", 2628, [("Amount", [c(365)])]),
    ("P12", "Trade creditors", 2628, [("Amount", [c(366)])]),
    ("P13", "Total salary and wage expenses", 2628, [("Amount / code", [c(367), c(368, sub="Code")])]),
    ("P14", "Payments to associated persons", 2628, [("Amount", [c(369)])]),
    ("P15", "Intangible depreciating assets first deducted", 2628, [("Amount", [c(1345)])]),
    ("P16", "Other depreciating assets first deducted", 2628, [("Amount", [c(370)])]),
    ("P17", "Termination value of intangible depreciating assets", 2628, [("Amount", [c(1346)])]),
    ("P18", "Termination value of other depreciating assets", 2628, [("Amount", [c(371)])]),
    ("", "Other business and professional items", 2629, [
        ("Was trading stock valued below cost?", [c(373, sub="Yes")]),
        ("Hours taken to prepare and complete this schedule", [c(377, screen=2630)]),
    ]),
]

# ---------------------------------------------------------------------------
# Layout.

PAGE_LIMIT = 2680
ROW = 58
HEAD = 74
LINE = 34  # each further line of a wrapped label
GAP_MAX = 60  # the most room added above an item to spread a page's items down it
ROW_EXTRA_MAX = 16  # and below each row of boxes
LABEL_X, FIELD_X, FIELD_R = 60, 1000, 1800
CHAR = 15  # a generous average width of a 9-point character, to wrap labels before they run into boxes


def label_lines(text, width):
    """How many lines a label takes when wrapped in width units."""
    per_line = max(1, width // CHAR)
    lines, used = 1, 0
    for word in text.split():
        need = len(word) if used == 0 else used + 1 + len(word)
        if need > per_line and used:
            lines += 1
            used = len(word)
        else:
            used = need
    return lines

def kind_of(tag, opts):
    code = opts.get("code")
    typ = DICT.get(tag, (None, 0))[0] or EXTRA.get(tag)
    if code is None:
        if typ is None and opts.get("sub") in ("Yes", "No", "Y", "N", "Male", "Female"):
            return 6, None  # the other half of a ticked pair
        if typ is None:
            sys.exit(f"field {tag} has no lodgment type: give it a code")
        code = CODE_OF_TYPE[typ]
        if typ == "T" and DICT.get(tag, (0, 99))[1] <= 3 and tag not in (6, 14, 24, 981, 282):
            code = 5  # one-letter codes print upper case
    return code, typ

class Writer:
    def __init__(self, name, pages, gaps=None):
        self.name, self.pages = name, pages
        self.lines, self.inventory = [], []
        self.page = 0
        self.y = 0
        # Room added above each item of a page, from a first pass that measured the pages.
        self.gaps = gaps or {}
        self.ends, self.items, self.rows = {}, {}, {}
        # How a cell's tag and options become a format code and lodgment type;
        # schedules of worksheet fields look their types up in the worksheet's block.
        self.kind = kind_of

    def out(self, s):
        self.lines.append(s)

    def new_page(self, title):
        self.page += 1
        self.out("")
        self.out(f"# Page {self.page}")
        self.out("band condition=0 letter=A height=2680")
        self.out("  pen brush=22 bstyle=0 pen=19 width=0 pstyle=5")
        self.out("  rect x=0 y=0 x2=1860 h=2750")
        self.out("  pen brush=25 bstyle=0 pen=27 width=0 pstyle=5")
        self.out("  rect x=20 y=10 x2=1840 h=80")
        self.out("  font brush=25 face=0 size=9 style=1 color=15 align=0")
        self.out("  place x=40 y=22 x2=1200 h=50")
        self.out(f'  text value="{title}"')
        self.out("  font brush=25 face=0 size=9 style=1 color=15 align=1")
        self.out("  place x=1200 y=22 x2=1820 h=50")
        self.out(f'  text value="Page {self.page}"')
        self.y = 120

    def guard(self, need, title):
        if self.y + need > PAGE_LIMIT:
            sys.exit(f"{self.name} page {self.page}: content runs past the foot of the page")

    def title(self, big, small):
        self.out("  font brush=22 face=3 size=11 style=0 color=1 align=3")
        self.out(f"  place x=60 y={self.y} x2=1800 h=200")
        self.out(f'  text value="{big}"')
        self.y += 130
        self.out("  font brush=22 face=0 size=9 style=2 color=1 align=23")
        self.out(f"  place x=60 y={self.y} x2=1800 h=90")
        self.out(f'  text value="{small}"')
        self.y += 100
        self.out("  pen brush=22 bstyle=0 pen=27 width=25 pstyle=0")
        self.out(f"  line x=40 y={self.y} x2=1820 h=0")
        self.y += 20

    def heading(self, code, text):
        self.items[self.page] = self.items.get(self.page, 0) + 1
        if self.items[self.page] > 1:
            self.y += self.gaps.get(self.page, (0, 0))[0]
        self.guard(HEAD, text)
        self.out(f"  # {code or '-'} {text}")
        self.out("  pen brush=21 bstyle=0 pen=8 width=5 pstyle=0")
        self.out(f"  rect x=40 y={self.y} x2=1820 h={HEAD - 14}")
        if code:
            self.out("  pen brush=5 bstyle=0 pen=5 width=5 pstyle=0")
            self.out(f"  rect x=40 y={self.y} x2=170 h={HEAD - 14}")
            self.out("  font brush=5 face=0 size=11 style=1 color=15 align=2")
            self.out(f"  place x=40 y={self.y} x2=170 h={HEAD - 14}")
            self.out(f'  text value="{code}"')
        self.out("  font brush=21 face=0 size=10 style=1 color=1 align=0")
        self.out(f"  place x={190 if code else 60} y={self.y + 12} x2=1800 h=40")
        self.out(f'  text value="{text}"')
        self.y += HEAD

    def note(self, text):
        lines = 1 + len(text) // 120
        h = 40 * lines + 10
        self.guard(h, text)
        self.out("  font brush=22 face=0 size=8 style=2 color=1 align=23")
        self.out(f"  place x=60 y={self.y} x2=1800 h={h}")
        self.out(f'  text value="{text}"')
        self.y += h

    def row(self, item, screen, label, cells):
        n = len(cells)
        # Rows of three or four boxes take room from the label.
        start = FIELD_X if n < 3 else 800
        lines = label_lines(label, start - 20 - LABEL_X)
        self.rows[self.page] = self.rows.get(self.page, 0) + 1
        height = ROW + LINE * (lines - 1) + self.gaps.get(self.page, (0, 0))[1]
        self.guard(height, label)
        self.out("  font brush=22 face=0 size=9 style=0 color=1 align=23")
        self.out(f"  place x={LABEL_X} y={self.y + 6} x2={start - 20} h={height - 6}")
        self.out(f'  text value="{label}"')
        if not cells:
            self.out("  pen brush=22 bstyle=0 pen=27 width=5 pstyle=0")
            self.out(f"  line x={FIELD_X} y={self.y + ROW - 8} x2={FIELD_R} h=0")
        slot = (FIELD_R - start) // max(n, 1)
        for i, (tag, opts) in enumerate(cells):
            left = start + i * slot
            right = left + slot - 20  # a gap between neighbouring boxes
            code, typ = self.kind(tag, opts)
            sub = opts.get("sub")
            if sub:
                self.out("  font brush=22 face=0 size=7 style=0 color=1 align=0")
                self.out(f"  place x={left} y={self.y + 14}")
                self.out(f'  text value="{sub}"')
                left += 20 + 14 * len(sub)
            flags = 0
            if code in (6, 14, 15):
                left, right = left, left + 60
            elif code in (1,):
                flags = 2
                right -= 110 if typ == "L" else 70
            elif code in (4,):
                right = min(right, left + 330)
            elif code == 5 and typ == "T":
                right = min(right, left + 120)
            width = opts.get("width") or (DICT.get(tag, (None, 0))[1] or 10)
            if code in (6, 14, 15):
                width = 1
            if code == 4:
                width = max(width, 10)  # shown as dd/mm/yyyy, though lodged as eight digits
            scr = opts.get("screen", screen)
            kind = "field" if opts.get("derived") else "edit"
            top = self.y + 4
            self.out(f"  place x={left} y={top} x2={right} h={ROW - 10}")
            self.out(f"  {kind} tag={tag} width={min(width, 255)} code={code} flags={flags} size=10 screen={scr}")
            self.inventory.append((self.name, self.page, item, label + (f" ({sub})" if sub else ""), tag, code, scr,
                                   left, top, kind))
            if typ == "L":
                self.out(f"  place x={right + 70} y={top} x2={right + 105} h={ROW - 10}")
                self.out(f"  field tag={tag} width=1 code=7 flags=0 size=10 screen={scr}")
        self.y += height

    def run(self, items, page_title):
        self.out(f"# {self.name}: generated by forms/tools/layout.py from its item lists; edit those, not this file.")
        self.new_page(page_title)
        for entry in items:
            if entry == "PAGE":
                self.ends[self.page] = self.y
                self.new_page(page_title)
                continue
            if entry[0] == "TITLE":
                self.title("2002<S26> <T3>Qelt<.> return for individuals",
                           "1 July 2001 to 30 June 2002. Print in the boxes; show amounts in whole dollars unless cents are asked for.")
                continue
            if entry[0] == "SUPTITLE":
                self.title("<T1;S16>Supplementary section<.> 2002",
                           "Complete this section if you have income items 12 to 22, deductions D12 to D15 or tax offsets T5 to T10.")
                continue
            if entry[0] == "BUSTITLE":
                self.title("<T1;S16>Business and professional items<.> schedule 2002",
                           "Complete this schedule if you show an amount at item 13, 14 or 15 of the supplementary section.")
                continue
            code, text, screen, rows = entry
            self.heading(code, text)
            for r in rows:
                if r[0] == "NOTE":
                    self.note(r[1])
                else:
                    self.row(code, screen, r[0], r[1])
        self.ends[self.page] = self.y
        if self.page > self.pages:
            sys.exit(f"{self.name}: {self.page} pages, expected {self.pages}")
        while self.page < self.pages:
            self.new_page(page_title)
            self.note("This page is left blank.")
        return "\n".join(self.lines) + "\n"

def lay_out(name, items, pages, title, writer=None):
    """Measures a script's pages, then spreads each page's items down it;
    returns the writer that wrote the spread pages and the first pass."""
    writer = writer or Writer
    first = writer(name, pages)
    first.run(items, title)
    gaps = {}
    for p, end in first.ends.items():
        spare = PAGE_LIMIT - 20 - end
        gap = min(GAP_MAX, spare // max(1, first.items.get(p, 1) - 1))
        spare -= gap * max(0, first.items.get(p, 1) - 1)
        gaps[p] = (gap, min(ROW_EXTRA_MAX, spare // max(1, first.rows.get(p, 1))))
    w = writer(name, pages, gaps)
    return w, w.run(items, title), first

def main():
    inventory = []
    for name, items, pages, title in (
            ("MAINFORM", MAINFORM, 8, "Qelt return for individuals 2002"),
            ("SUPPLEMENT", SUPPLEMENT, 4, "Supplementary section 2002"),
            ("BUSINESS", BUSINESS, 4, "Business and professional items schedule 2002")):
        w, text, first = lay_out(name, items, pages, title)
        for p in range(1, w.page + 1):
            print(f"{name} page {p}: ends at {w.ends.get(p, 0)} of {PAGE_LIMIT}, {first.items.get(p, 0)} items")
        with open(os.path.join(ROOT, "forms", name + ".script"), "w", encoding="latin-1") as f:
            f.write(text)
        inventory += w.inventory
    # The estimate, advice, schedule and worksheet pages.
    import schedules
    inventory += schedules.write_all()
    write_inventory(inventory, {row[0] for row in inventory})
    # The capital gains, baby bonus and family tax benefit pages.
    import family_schedules
    family_schedules.main()

INVENTORY = os.path.join(ROOT, "forms", "return-fields.tsv")
INVENTORY_HEAD = ("# The fields of the printed return, made by forms/tools/layout.py; print_tests checks it against the scripts.\n"
                  "script\tpage\titem\tlabel\ttag\tcode\ttype\tscreen\tx\ty\trecord\tlodgment\n")

def write_inventory(inventory, scripts, lodgment_type=None):
    """Replaces the inventory rows of the named scripts where they stood (at
    the end when new); rows of scripts other tools lay out stay as they are."""
    types = {0: 5, 4: 5, 5: 5, 1: 2, 2: 3, 3: 1, 6: 6, 14: 6, 15: 6}
    lodgment_type = lodgment_type or (lambda script, tag: DICT.get(tag, ("", 0))[0])
    rows = []
    for script, page, item, label, tag, code, scr, x, y, kind in inventory:
        t = types.get(code, "")
        lodg = lodgment_type(script, tag)
        rows.append(f"{script}\t{page}\t{item or '-'}\t{label}\t{tag}\t{code}\t{t}\t{scr}\t{x}\t{y}\t{'E' if kind == 'edit' else 'S'}\t{lodg or '-'}\n")
    lines = []
    if os.path.exists(INVENTORY):
        for line in open(INVENTORY, encoding="latin-1").read().splitlines()[2:]:
            if line.split("\t")[0] not in scripts:
                lines.append(line + "\n")
            elif rows:
                lines += rows
                rows = []
    lines += rows
    with open(INVENTORY, "w", encoding="latin-1") as f:
        f.write(INVENTORY_HEAD)
        f.writelines(lines)


if __name__ == "__main__":
    main()
