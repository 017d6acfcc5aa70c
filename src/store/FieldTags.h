#pragma once
// The field tags that code refers to by name, one name each, shared by the
// screens, the derived totals and the rules. A name says what the field
// holds; pairs of check fields are named for their meaning. Tags used only
// in a table of numbers (a deletion list, a lodgment line) stay numbers
// there, and the worksheet scratch tags (710 to 749, 1100 to 1199) are
// named by each worksheet kind, since their meaning changes with the kind.
//
// One tag, one name: the structural tests refuse a tag named twice.

namespace qelt::fields {

// --- the taxpayer -----------------------------------------------------------------
inline constexpr int kTaxFileNumber = 1;
inline constexpr int kResident = 2;
inline constexpr int kNonResident = 3;
inline constexpr int kMale = 4;
inline constexpr int kFemale = 5;
inline constexpr int kTitleCode = 6;
inline constexpr int kFamilyName = 7;
inline constexpr int kGivenNames = 8;  // 576 and 577 joined
inline constexpr int kNameUnchanged = 9;
inline constexpr int kNameChanged = 10;
inline constexpr int kPostalAddressUnchanged = 17;
inline constexpr int kPostalAddressChanged = 18;
inline constexpr int kHomeSameAsPostal = 19;
inline constexpr int kHomeDiffersFromPostal = 20;
inline constexpr int kDateOfBirth = 27;
inline constexpr int kUnder18Amount = 121;
inline constexpr int kUnder18Code = 122;
inline constexpr int kPreviousFamilyName = 384;
inline constexpr int kFirstGivenName = 576;
inline constexpr int kOtherGivenNames = 577;
inline constexpr int kSeniorEligible = 922;  // 1 yes, 2 no
inline constexpr int kReturnFileName = 930;
inline constexpr int kUsePostalAddress = 961;

// --- lodging, refund ------------------------------------------------------------------
inline constexpr int kNoRefundTransfer = 33;
inline constexpr int kRefundTransfer = 34;
inline constexpr int kBsb = 35;
inline constexpr int kAccountNumber = 36;
inline constexpr int kAccountName = 37;
inline constexpr int kUseLastYearsAccount = 379;
inline constexpr int kNonLodgmentReasonGiven = 701;
inline constexpr int kNonLodgmentReasonLine1 = 702;
inline constexpr int kNonLodgmentReasonLine2 = 703;
inline constexpr int kNonLodgmentReasonLine3 = 704;

// --- Simplified Tax System -------------------------------------------------------------
inline constexpr int kStsData = 768;
inline constexpr int kStsEligible = 1078;
inline constexpr int kStsNotEligible = 1079;
inline constexpr int kStsElectionMarker = 1080;
inline constexpr int kStsSecondElectionMarker = 1082;
inline constexpr int kStsElecting = 1083;
inline constexpr int kStsNotElecting = 1084;
inline constexpr int kStsGrouped = 1085;
inline constexpr int kStsNotGrouped = 1086;

// --- the spouse -----------------------------------------------------------------------
inline constexpr int kSpouseFamilyName = 262;
inline constexpr int kSpouseGivenNames = 263;  // 580 and 581 joined
inline constexpr int kSpouseDateOfBirth = 265;
inline constexpr int kSpouseFullYear = 266;
inline constexpr int kSpousePartYear = 267;
inline constexpr int kSpouseFrom = 268;
inline constexpr int kSpouseTo = 269;
inline constexpr int kSpouseTaxableIncome = 270;
inline constexpr int kSpouseGovernmentPensions = 271;
inline constexpr int kSpouseExemptPension = 272;
inline constexpr int kSpouseFirstName = 580;
inline constexpr int kSpouseOtherNames = 581;
inline constexpr int kSpouseTrustIncome = 809;
inline constexpr int kSpouseFringeBenefits = 808;
inline constexpr int kSpouseOtherIncome = 810;

// The spouse named for the family tax benefit debt consent.
inline constexpr int kConsentSpouseReference = 249;
inline constexpr int kConsentSpouseMale = 250;
inline constexpr int kConsentSpouseFemale = 251;
inline constexpr int kConsentSpouseFamilyName = 252;
inline constexpr int kConsentSpouseFirstName = 253;
inline constexpr int kConsentSpouseOtherNames = 254;
inline constexpr int kConsentSpouseGivenNames = 255;  // 253 and 254 joined
inline constexpr int kConsentSpouseDateOfBirth = 256;

// --- income items 1 to 11 ---------------------------------------------------------------
inline constexpr int kOccupationCode = 38;
inline constexpr int kOccupationDescription = 39;
inline constexpr int kOccupationPosition = 587;  // in the occupation list, -1 none
inline constexpr int kPaymentSummaryList = 404;
inline constexpr int kAllowancesTaxWithheld = 55;  // item 2
inline constexpr int kAllowancesGross = 56;
inline constexpr int kAllowanceList = 405;
inline constexpr int kGovernmentAllowancesTaxWithheld = 64;  // item 5
inline constexpr int kGovernmentAllowancesGross = 65;
inline constexpr int kGovernmentAllowanceList = 401;
inline constexpr int kBeneficiaryTaxOffset = 423;
inline constexpr int kPensionsTaxWithheld = 66;  // item 6
inline constexpr int kPensionsReceived = 67;
inline constexpr int kPensionOffsetCode = 68;
inline constexpr int kPensionList = 402;
inline constexpr int kPensionOffsetButtons = 411;
inline constexpr int kVeteranCode = 1311;
inline constexpr int kSeniorOffsetCode = 103;    // A to E
inline constexpr int kSeniorQualified = 815;     // 1 may qualify, 2 not entitled
inline constexpr int kSeniorOffsetButton = 853;  // the code button down, 1 to 5
inline constexpr int kSeniorSpouseNone = 463;    // no spouse at any time in the year
inline constexpr int kEarlyPaymentCredit = 226;  // C1, the total of list 509's credits
inline constexpr int kEarlyPaymentList = 509;
inline constexpr int kAnnuityPayer = 69;  // item 7
inline constexpr int kAnnuitiesTaxWithheld = 70;
inline constexpr int kAnnuitiesReceived = 71;
inline constexpr int kAnnuityDeductibleAmount = 92;
inline constexpr int kAnnuityList = 408;
inline constexpr int kAnnuityOffset = 499;
inline constexpr int kPurchasePriceList = 541;
inline constexpr int kPersonalServicesEntityList = 102;  // item 8
inline constexpr int kPersonalServicesTaxWithheld = 385;
inline constexpr int kPersonalServicesIncome = 386;
inline constexpr int kReportableFringeBenefits = 126;  // item 9
inline constexpr int kFringeBenefitList = 403;
inline constexpr int kGrossInterest = 73;  // item 10
inline constexpr int kInterestTfnAmounts = 74;
inline constexpr int kInterestList = 409;
inline constexpr int kUnfrankedDividends = 75;  // item 11
inline constexpr int kFrankedDividends = 76;
inline constexpr int kImputationCredit = 77;
inline constexpr int kDividendTfnAmounts = 78;
inline constexpr int kDividendList = 508;

// --- income items 12, 17, 20 and 21 ------------------------------------------------------
inline constexpr int kTrustSituationCredits = 160;  // item 12: credits of trusts in a special situation
inline constexpr int kPartnershipList = 894;
inline constexpr int kTrustList = 895;
inline constexpr int kTrustSituationList = 410;
inline constexpr int kTrusteeCredit = 907;
inline constexpr int kLegalDisabilityCredits = 1391;
inline constexpr int kNonResidentBeneficiaryCredits = 1392;
inline constexpr int kCapitalGainsAsked = 170;  // item 17: the question was answered Yes / No
inline constexpr int kCapitalGainsNotAsked = 171;
inline constexpr int kCurrentYearCapitalGains = 169;
inline constexpr int kNetCapitalGain = 174;
inline constexpr int kCapitalLossesCarriedForward = 175;
inline constexpr int kCapitalGainsOption = 1071;
inline constexpr int kCapitalGainsSchedule = 1220;  // worksheets of the capital gains schedule
inline constexpr int kGrossRent = 195;              // item 20
inline constexpr int kRentalWorksheets = 755;
inline constexpr int kLifeInsuranceBonuses = 428;  // item 21
inline constexpr int kBonusList = 429;
inline constexpr int kFriendlySocietyBonuses = 431;
inline constexpr int kBonusInformationList = 540;
inline constexpr int kBonusesTotal = 200;
inline constexpr int kBonusCode = 201;
// --- tax offsets ----------------------------------------------------------------------
// Dependant codes: 1 eligible, 2 and 3 not eligible (the reasons the screens
// explain), 4 no such dependant, 6 no spouse.
inline constexpr int kSpouseDependantCode = 819;
inline constexpr int kChildHousekeeperCode = 818;
inline constexpr int kHousekeeperCode = 817;
inline constexpr int kSpouseSeparateNetIncome = 464;
inline constexpr int kSpousePartBDays = 465;
inline constexpr int kSpouseDependantFrom = 467;
inline constexpr int kSpouseDependantTo = 468;
inline constexpr int kSpouseOffset = 469;
inline constexpr int kChildHousekeeperIncome = 470;
inline constexpr int kOtherLowIncomeChild = 471;
inline constexpr int kChildHousekeeperDays = 472;
inline constexpr int kChildHousekeeperOffset = 473;
inline constexpr int kChildHousekeeperPartBDays = 816;
inline constexpr int kHousekeeperWithChild = 475;
inline constexpr int kHousekeeperDays = 476;
inline constexpr int kHousekeeperOffset = 477;
inline constexpr int kHousekeeperPartBDays = 829;
inline constexpr int kHousekeeperCircumstances = 553;
inline constexpr int kDependantOffsetCode = 100;
inline constexpr int kZoneHousekeeper = 890;
// T6 zone and overseas forces: the days asked, the engine's days by kind of
// place, the notional dependants and the sole parent's questions.
inline constexpr int kOrdinaryZoneDays = 486;
inline constexpr int kSpecialZoneDays = 487;
inline constexpr int kZoneADays = 488;
inline constexpr int kZoneBDays = 489;
inline constexpr int kSpecialAreaDays = 490;
inline constexpr int kZoneReduction = 491;
inline constexpr int kNotionalChildList = 492;
inline constexpr int kZoneSpouse = 888;
inline constexpr int kZoneChildHousekeeper = 889;
inline constexpr int kSoleParentChildIncome = 478;
inline constexpr int kSoleParentWeeks = 479;
inline constexpr int kOverseasDefenceDaysA = 454;
inline constexpr int kOverseasUnDaysA = 455;
inline constexpr int kOverseasDefenceDaysB = 456;
inline constexpr int kOverseasUnDaysB = 457;
inline constexpr int kOverseasDaysA = 424;
inline constexpr int kOverseasDaysB = 430;
inline constexpr int kZoneOffset = 220;
inline constexpr int kSuperContributions = 460;
inline constexpr int kHealthPolicyList = 813;
inline constexpr int kOtherFundUsed = 962;
inline constexpr int kOtherOffsetsChosen = 485;  // the chooser's buttons: 1, 2, 4 ... 128
inline constexpr int kSpouseSuperContributions = 218;
inline constexpr int kSpouseIncomeForSuper = 856;
inline constexpr int kMedicalExpenseList = 500;
inline constexpr int kWaterFacilityOffset = 887;
inline constexpr int kWaterFacilityCode = 884;
inline constexpr int kLandcareBroughtForward = 955;
inline constexpr int kRelativesOffset = 222;
inline constexpr int kRelativeList = 480;
inline constexpr int kRelativeShareList = 481;
inline constexpr int kOthersHelped = 482;

// --- Medicare levy exemption -----------------------------------------------------------
inline constexpr int kExemptionChildren = 113;
inline constexpr int kFullExemptionDays = 114;
inline constexpr int kHalfLevyCode = 115;
inline constexpr int kHalfExemptionDays = 116;
inline constexpr int kFamilyDependantNames = 406;
inline constexpr int kFamilyDependants = 407;
inline constexpr int kExemptOtherDaysA = 517;
inline constexpr int kExemptOtherDaysB = 518;
inline constexpr int kFullCategory1Days = 519;
inline constexpr int kFullCategory2Days = 520;
inline constexpr int kHalfCategory1Days = 521;
inline constexpr int kHalfCategory2Days = 522;
inline constexpr int kDependantFullDays = 531;
inline constexpr int kHalfLevyDays = 532;
inline constexpr int kSpouseFullCategoryDays = 871;  // 871-878: spouse and dependants in the categories
inline constexpr int kHalfLevyDaysA = 879;
inline constexpr int kHalfLevyDaysB = 880;
inline constexpr int kSpouseDied = 1312;

// --- Medicare levy surcharge -----------------------------------------------------------
inline constexpr int kNoHospitalCoverAllYear = 119;
inline constexpr int kHospitalCoverAllYear = 120;
inline constexpr int kSurchargeChildren = 118;
inline constexpr int kSurchargeFreeDays = 117;  // days not liable
inline constexpr int kSurchargeNotLiable = 585;
inline constexpr int kSurchargeTest = 860;  // the days without cover are counted
inline constexpr int kSurchargeDaysGiven = 924;
inline constexpr int kSurchargeDaysWorkedOut = 925;
inline constexpr int kCoverPeriodList = 972;

// --- other items ----------------------------------------------------------------------
inline constexpr int kCommonwealthPayment = 458;  // A2
inline constexpr int kBecameResident = 513;
inline constexpr int kEducationMonth = 514;  // position in the month list, -1 none
inline constexpr int kCeasedResident = 515;
inline constexpr int kStudentIncome = 869;
inline constexpr int kTrustDistributionAmount = 129;  // A3
inline constexpr int kTrustDistributionTax = 130;
inline constexpr int kNonDisclosureAmount = 144;  // A4
inline constexpr int kNonDisclosureTax = 145;

// --- study debts ---------------------------------------------------------------------
inline constexpr int kHecsAccumulatedDebt = 544;      // (a)
inline constexpr int kHecsNewDebt = 545;              // (b)
inline constexpr int kHecsUpFrontPayments = 546;      // (c)
inline constexpr int kHecsVoluntaryRepayments = 547;  // (d)
inline constexpr int kSfssAccumulatedDebt = 824;
inline constexpr int kSfssNewDebt = 825;
inline constexpr int kSfssRepayments = 976;
inline constexpr int kSfssOtherReductions = 971;
// --- item 13, personal services income ------------------------------------------------
inline constexpr int kPsiVoluntaryGross = 131;  // totals of the payment summaries by type
inline constexpr int kPsiNoAbnGross = 157;
inline constexpr int kPsiLabourHireGross = 261;
inline constexpr int kPsiOtherGross = 264;  // payments without a payment summary
inline constexpr int kPsiVoluntaryTax = 388;
inline constexpr int kPsiNoAbnTax = 389;
inline constexpr int kPsiLabourHireTax = 390;
inline constexpr int kPsiAssociatePayments = 284;  // deductions by category
inline constexpr int kPsiOtherDeductions = 372;
inline constexpr int kPsiNet = 387;
inline constexpr int kPsiPaymentSummaryList = 466;
inline constexpr int kPsiOtherPaymentList = 474;
inline constexpr int kPsiDeductionList = 380;
inline constexpr int kPsiNotPpsPayee = 172;
inline constexpr int kPsiPpsPayee = 173;
inline constexpr int kPsiNotDetermined = 176;
inline constexpr int kPsiDetermined = 177;
inline constexpr int kPsiResultsTestMet = 1335;
inline constexpr int kPsiResultsTestNotMet = 1336;
inline constexpr int kPsiOneSource = 1337;
inline constexpr int kPsiNotOneSource = 1338;
inline constexpr int kPsiUnrelatedClients = 826;
inline constexpr int kPsiEmploymentTest = 827;
inline constexpr int kPsiBusinessPremises = 828;
inline constexpr int kMainBusinessActivity = 274;
// --- item 15, deferred non-commercial business losses ------------------------------------
inline constexpr int kDeferredPartnershipLosses = 383;
inline constexpr int kDeferredSoleTraderLosses = 391;
inline constexpr int kDeferredLossList = 582;
// --- item 16, farm management deposits ------------------------------------------------------
inline constexpr int kNetFarmDeposits = 167;
inline constexpr int kFarmDepositList = 433;
// --- item 18, foreign entities ----------------------------------------------------------------
inline constexpr int kNoControlledForeignCompany = 178;
inline constexpr int kControlledForeignCompany = 179;
inline constexpr int kControlledForeignCompanyIncome = 180;
inline constexpr int kControlledForeignCompanyList = 839;
inline constexpr int kNoTransferorTrust = 181;
inline constexpr int kTransferorTrust = 182;
inline constexpr int kTransferorTrustIncome = 183;
inline constexpr int kTransferorTrustList = 840;
inline constexpr int kNoForeignInvestmentFund = 184;
inline constexpr int kForeignInvestmentFund = 185;
inline constexpr int kForeignInvestmentFundIncome = 186;
inline constexpr int kForeignInvestmentFundList = 841;
// --- item 19, foreign source income -------------------------------------------------------------
inline constexpr int kForeignPensionList = 441;
inline constexpr int kForeignPensionWithPriceList = 442;
inline constexpr int kExemptForeignEmploymentList = 1394;
inline constexpr int kForeignEmploymentList = 444;
inline constexpr int kExemptForeignLumpSumList = 807;
inline constexpr int kForeignLumpSumList = 844;
inline constexpr int kForeignInterestList = 443;
inline constexpr int kModifiedPassiveIncomeList = 843;
inline constexpr int kOffshoreBankingList = 493;
inline constexpr int kOtherForeignIncomeList = 845;
inline constexpr int kNetForeignCapitalGain = 1396;
inline constexpr int kForeignCapitalGainTax = 1397;
inline constexpr int kForeignAssetsUnder50000 = 193;
inline constexpr int kForeignAssetsOver50000 = 194;
// --- item 22, other income ------------------------------------------------------------------------
inline constexpr int kSpecialProfessionalEligibleIncome = 543;
inline constexpr int kOtherIncomeCategories = 552;  // buttons down: 1, 2, 4, 8 for categories 1 to 4
inline constexpr int kCategory1ArrearsList = 447;
inline constexpr int kCategory1OtherList = 448;
inline constexpr int kCategory2ArrearsList = 846;
inline constexpr int kCategory2OtherList = 847;

// --- work-related expense schedule (D1 to D5) ---------------------------------------
// The answer that the schedule was filled in, and the self-education rows
// (course, institution, category, other category, evidence, narrative,
// amount): what the screens fill, the rules check and the lodgment file lodges.
inline constexpr int kWorkExpenseScheduleAnswered = 275;
inline constexpr int kSelfEducationExpenseRows = 548;
inline constexpr int kSelfEducationReduction = 1015;  // the first $250 not deductible

// --- deductions (D1 to D15, L1) -----------------------------------------------------------
inline constexpr int kCarClaim = 81;  // D1
inline constexpr int kCarClaimCode = 82;
inline constexpr int kCarBalancingDeduction = 562;
inline constexpr int kCarBalancingCharge = 563;
inline constexpr int kTravelClaim = 83;  // D2
inline constexpr int kTravelList = 449;
inline constexpr int kClothingClaim = 84;  // D3
inline constexpr int kClothingCode = 85;
inline constexpr int kClothingList = 450;
inline constexpr int kSelfEducationClaim = 86;  // D4
inline constexpr int kSelfEducationReason = 87;
// The course and where it is taught, asked once for the item and copied
// into every row of the self-education schedule; kept, never lodged alone.
inline constexpr int kSelfEducationCourse = 1451;
inline constexpr int kSelfEducationInstitution = 1452;
inline constexpr int kOtherWorkClaim = 88;  // D5
inline constexpr int kWorkFeesList = 452;
inline constexpr int kWorkFees = 590;
inline constexpr int kOtherWorkList = 453;
inline constexpr int kOtherWorkExpenses = 591;
inline constexpr int kOtherWorkDepreciation = 951;  // typed, or from the worksheets
inline constexpr int kWorkDepreciationWorksheets = 761;
inline constexpr int kInterestDeductions = 89;  // D8
inline constexpr int kInterestDeductionList = 830;
inline constexpr int kGifts = 90;  // D9
inline constexpr int kGiftList = 459;
inline constexpr int kForeignPurchasePrice = 211;  // D13
inline constexpr int kForeignPensionsReceived = 189;
inline constexpr int kSuperContributionList = 574;  // D14
inline constexpr int kSuperEligible = 575;
inline constexpr int kOtherDeductionList = 462;  // D15
// The income the losses of earlier years could be set against when L1 was
// completed; a later change to the income shows in the checks.
inline constexpr int kLossIncomeAtCompletion = 1323;

// --- business and depreciation (item 14) ------------------------------------------------
// Pairs: the primary production figure, the non-primary one at the next tag.
inline constexpr int kAccountingDepreciation = 336;
inline constexpr int kAccountingDisposalProfit = 1359;
inline constexpr int kAccountingDisposalLoss = 1361;
inline constexpr int kTaxDepreciation = 1363;
inline constexpr int kTaxDisposalProfit = 952;
inline constexpr int kTaxDisposalLoss = 1365;
inline constexpr int kLowValuePoolDeduction = 1377;
inline constexpr int kLowValuePoolAssessable = 1388;
inline constexpr int kLowValuePoolTotal = 1376;
inline constexpr int kLowValuePoolClaimed = 1334;  // D7

// --- baby bonus ---------------------------------------------------------------------------
// The claim itself is a worksheet (its record is read through the scratch tags).
inline constexpr int kBabyBonusData = 769;
inline constexpr int kBabyBonusReason = 1214;  // why the claimant is not eligible
inline constexpr int kBabyBonusLodged = 1298;  // unchecked when the claim is dropped

}  // namespace qelt::fields
