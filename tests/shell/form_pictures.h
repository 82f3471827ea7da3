#pragma once

// The forms as they were first shown, taken by form_pictures_test.cpp.

constexpr const char* kStartStopPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                               Start/Stop Unit|7/0*31 7/1*15 7/0*34
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Start     YES|7/0*39 15/7*3 7/0*38
13|                             Immediate NO|7/0*39 15/7*3 7/0*38
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kInquiryPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Inquiry|7/0*35 7/1*7 7/0*38
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             EVPD      NO|7/0*39 15/7*3 7/0*38
13|                             Page      0|7/0*39 15/7*5 7/0*36
15|                             Length    255|7/0*39 15/7*5 7/0*36
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kTestUnitReadyPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Test Unit Ready|7/0*30 7/1*15 7/0*35
08|                             Target    3|7/0*39 14/1*3 7/0*38
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kReadCapacityPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                Read Capacity|7/0*32 7/1*13 7/0*35
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             PMI       OFF|7/0*39 15/7*3 7/0*38
13|                             LBA       0|7/0*39 15/7*10 7/0*31
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kRequestSensePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                Request Sense|7/0*32 7/1*13 7/0*35
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Length    32|7/0*39 15/7*5 7/0*36
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kCodeUpdatePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Microcode Update|7/0*30 7/1*16 7/0*34
04| Tgt Update?  Filename|7/0*80
05|  0   NO      Cannot perform update on this target.|7/0*6 12/1*3 7/0*5 4/0*37 7/0*29
06|  1   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
07|  2   YES     CODE.BIN|7/0*6 15/7*3 7/0*5 15/7*40 7/0*26
08|  3   NO      IMLST.BIN|7/0*6 15/7*3 7/0*5 15/7*40 7/0*26
09|  4   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
10|  5   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
11|  6   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
12|  7   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
13|  8   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
14|  9   NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
15|  10  NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
16|  11  NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
17|  12  NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
18|  13  NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
19|  14  NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
20|  15  NO      Cannot perform update on this target.|7/0*6 4/7*3 7/0*5 4/0*37 7/0*29
24|           F2 Update   F3 Exit     F4 Inquiry|7/0*11 7/1*2 7/0*10 7/1*2 7/0*10 7/1*2 7/0*43
)";

constexpr const char* kCodeUpdateMonochromePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 0/1*31 7/0*24
02|                              Microcode Update|7/0*30 0/1*16 7/0*34
04| Tgt Update?  Filename|7/0*80
05|  0   NO      Cannot perform update on this target.|7/0*6 15/1*3 7/0*5 0/1*37 7/0*29
06|  1   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
07|  2   YES     CODE.BIN|7/0*6 1/0*3 7/0*5 1/0*40 7/0*26
08|  3   NO      IMLST.BIN|7/0*6 1/0*3 7/0*5 1/0*40 7/0*26
09|  4   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
10|  5   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
11|  6   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
12|  7   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
13|  8   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
14|  9   NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
15|  10  NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
16|  11  NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
17|  12  NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
18|  13  NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
19|  14  NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
20|  15  NO      Cannot perform update on this target.|7/0*6 1/0*3 7/0*5 0/1*37 7/0*29
24|           F2 Update   F3 Exit     F4 Inquiry|7/0*11 0/1*2 7/0*10 0/1*2 7/0*10 0/1*2 7/0*43
)";

constexpr const char* kExerciserTargetsPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                         Customer Simulated Operations|7/0*25 7/1*29 7/0*26
04|Target  Test?  Write Protect?  Min LBA    Max LBA    Log?      Log Filename|7/1*6 7/0*2 7/1*5 7/0*2 7/1*14 7/0*2 7/1*7 7/0*4 7/1*7 7/0*4 7/1*4 7/0*6 7/1*12 7/0*5
05|   0    NO         YES        0          0           NO     csolog0.out|7/0*8 14/1*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
06|   1    YES        YES        5          900         YES    csolog1.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
07|   2    NO         YES        0          0           NO     csolog2.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
08|   3    NO         YES        0          0           NO     csolog3.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
09|   4    NO         YES        0          0           NO     csolog4.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
10|   5    NO         YES        0          0           NO     csolog5.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
11|   6    NO         YES        0          0           NO     csolog6.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
12|   7    NO         YES        0          0           NO     csolog7.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
13|   8    NO         YES        0          0           NO     csolog8.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
14|   9    NO         YES        0          0           NO     csolog9.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
15|   10   NO         YES        0          0           NO     csolog10.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
16|   11   NO         YES        0          0           NO     csolog11.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
17|   12   NO         YES        0          0           NO     csolog12.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
18|   13   NO         YES        0          0           NO     csolog13.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
19|   14   NO         YES        0          0           NO     csolog14.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
20|   15   NO         YES        0          0           NO     csolog15.out|7/0*8 15/7*3 7/0*8 15/7*3 7/0*8 15/7*9 7/0*2 15/7*11 7/0*1 15/7*3 7/0*4 15/7*19 7/0*1
24|           F2 Run CSO  F3 Exit    F4 Read Cap.  F5 Toggle Parms/Targets|7/0*11 7/1*2 7/0*10 7/1*2 7/0*9 7/1*2 7/0*12 7/1*2 7/0*30
)";

constexpr const char* kExerciserParametersPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                         Customer Simulated Operations|7/0*25 7/1*29 7/0*26
05|-----------------------------------Read/Write-----------------------------------|3/0*80
06|Read vs. Write  55  %        Test Pattern  Random     Sequential|7/0*16 14/1*4 7/0*23 15/7*11 0/7*11 7/0*15
07|---------------------------------Transfer Length--------------------------------|3/0*80
08|Min LBA's 1        Max LBA's 100       Length is Random Step|7/0*10 15/7*7 7/0*12 15/7*7 7/0*13 15/7*7 0/7*7 7/0*17
09|---------------------------------Miscompare Test--------------------------------|3/0*80
10|                (For Targets With NO Selected For Write Protect)|7/0*80
11|Perform  NO                  Pattern  Rand Seq  0's  1's|7/0*9 15/7*4 7/0*25 15/7*5 0/7*15 7/0*22
12|Test Every  10       Ops  Secs Mins Rand|7/0*12 15/7*7 7/0*2 0/7*10 15/7*5 0/7*5 7/0*39
13|----------------------------------Multi-Target----------------------------------|3/0*80
14|Target Switch  Random     Sequential|7/0*15 0/7*11 15/7*11 7/0*43
15|Switch Target Every  100     Ops  Secs Mins Rand|7/0*21 15/7*7 7/0*1 15/7*5 0/7*15 7/0*31
16|-------------------------------------Errors-------------------------------------|3/0*80
17|Stop On Error For Nonlogged Targets?     NO|7/0*41 15/7*4 7/0*35
18|Try to Restart Down And Unpresent Drives?     NO|7/0*46 15/7*4 7/0*30
19|Restart Timeout:  60      Seconds|7/0*18 15/7*7 7/0*55
20|Extended error reporting in logfiles?  YES|7/0*39 15/7*3 7/0*38
21|Overlap Targets? NO|7/0*17 15/7*4 7/0*59
24|           F2 Run CSO  F3 Exit    F4 Read Cap.  F5 Toggle Parms/Targets|7/0*11 7/1*2 7/0*10 7/1*2 7/0*9 7/1*2 7/0*12 7/1*2 7/0*30
)";

constexpr const char* kMainScreenPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                             ZEPHALIN Version 11.0F Beta|7/0*29 7/1*27 7/0*24
04|Target  0: No Connection               Target  8:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
05|Target  1: No Connection               Target  9:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
06|Target  2: Garnet Ultra SCSI           Target 10:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
07|Target  3: Quartz SSA                  Target 11:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
08|Target  4: No Connection               Target 12:  Unknown|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
09|Target  5: No Connection               Target 13:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
10|Target  6: No Connection               Target 14:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
11|Target  7: Host                        Target 15:  No Connection|7/1*10 7/0*1 14/0*26 7/0*2 7/1*10 7/0*2 14/0*26 7/0*3
13| 1)  Code Update          7)  Log Dump             13) Read Defect Data|7/0*1 15/7*25 0/7*50 7/0*4
14| 2)  Start/Stop Unit      8)  Copy File            14) Read Buffer|7/0*1 0/7*75 7/0*4
15| 3)  Inquiry              9)  Format Unit          15) Read (10)|7/0*1 0/7*75 7/0*4
16| 4)  Test Unit Ready      10) Drive Exerciser      16) Single SCSI Command|7/0*1 0/7*75 7/0*4
17| 5)  Read Capacity        11) Diagnostic           17) Mark Error Log|7/0*1 0/7*75 7/0*4
18| 6)  Mode Sense/Select    12) Reassign Blocks|7/0*1 0/7*75 7/0*4
20|              Enter Option Number ==>|7/0*14 7/1*23 7/0*2 15/7*3 7/0*38
23|                       F3 Exit     F4 Rescan                    F10 DOS Shell|7/0*23 7/1*2 7/0*10 7/1*2 7/0*27 7/1*3 7/0*13
24|              For authorised drive service personnel only.|7/0*80
)";

constexpr const char* kDiagnosticPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                               Send Diagnostic|7/0*31 7/1*15 7/0*34
04|                     Target ID         3|7/0*39 14/1*3 7/0*38
07|                     Self Test         YES|7/0*39 15/7*4 7/0*37
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kReassignPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                               Reassign Blocks|7/0*31 7/1*15 7/0*34
06|                     Target ID         3|7/0*39 14/1*3 7/0*38
08|         Reassign input format         LBA|7/0*39 15/7*9 7/0*32
10|                           LBA         0|7/0*39 15/7*11 7/0*30
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kReadDefectDataPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                Read Defect Data|7/0*32 7/1*16 7/0*32
05|                            Target ID  3|7/0*39 14/1*3 7/0*38
08|           Grown Defect List (G-LIST)  YES|7/0*39 15/7*3 7/0*38
10|         Primary Defect List (P-LIST)  YES|7/0*39 15/7*3 7/0*38
12|                   Defect List Format  Bytes from Index|7/0*39 15/7*16 7/0*25
14|                Length (# of entries)  0|7/0*39 15/7*10 7/0*31
16|              Defect data output file  DFCTDATA.OUT|7/0*39 15/7*39 7/0*2
24|           F2 Execute  F3 Exit F4 Read List Length|7/0*11 7/1*2 7/0*10 7/1*2 7/0*6 7/1*2 7/0*47
)";

constexpr const char* kReadBufferPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Read Buffer|7/0*35 7/1*11 7/0*34
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Mode      0000  0001  0010  0011  1010  1011|7/0*39 15/7*6 0/7*30 7/0*5
13|                             Offset    0|7/0*39 15/7*9 7/0*32
15|                             Length    256|7/0*39 15/7*9 7/0*32
17|                             Buffer ID 0|7/0*39 15/7*5 7/0*36
19|                             Output    OUTPUT.OUT|7/0*39 15/7*31 7/0*10
24|           F2Execute   F3Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kRead10Picture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Read (10)|7/0*35 7/1*9 7/0*36
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             LBA       0|7/0*39 15/7*13 7/0*28
13|                             Length    255|7/0*39 15/7*9 7/0*32
15|                             File Type ZEPHALIN|7/0*39 15/7*8 7/0*33
17|                             File Name OUTPUT.OUT|7/0*39 15/7*31 7/0*10
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kMarkErrorLogPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                Mark Error Log|7/0*32 7/1*14 7/0*34
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Format    System Date/Time|7/0*39 15/7*17 7/0*24
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kDiagnosticPhysicalPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                               Send Diagnostic|7/0*31 7/1*15 7/0*34
04|                     Target ID         3|7/0*39 14/1*3 7/0*38
07|                     Self Test         NO|7/0*39 15/7*4 7/0*37
09|                     Translate from    PHYSICAL|7/0*39 15/7*9 7/0*32
11|      Cylinder 70000      Head 0      Sector 0|7/0*15 15/7*9 7/0*7 15/7*5 7/0*9 15/7*11 7/0*24
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kFormatUnitPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                  Format Unit|7/0*34 7/1*11 7/0*35
04|                                                  Include   Fast|7/0*80
05|       Target  Format   Block Length  Total LBAs   GLIST   Format   Status|7/0*80
06|          0     NO       512           0           YES      NO     No Drive|7/0*16 14/1*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
07|          1     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
08|        * 2     YES      520           0           YES      NO|7/0*8 4/0*1 7/0*7 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
09|        * 3     NO       512           0           YES      NO|7/0*8 4/0*1 7/0*7 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
10|          4     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
11|          5     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
12|          6     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
13|          7     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
14|          8     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
15|          9     NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
16|          10    NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
17|          11    NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
18|          12    NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
19|          13    NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
20|          14    NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
21|          15    NO       512           0           YES      NO     No Drive|7/0*16 15/7*4 7/0*5 15/7*9 7/0*5 15/7*9 7/0*3 15/7*4 7/0*5 15/7*4 7/0*16
22|               * Cannot Determine Target's Current Block Length|7/0*15 4/0*48 7/0*17
24|           F2 Format   F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kCopyDrivePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Copy Entire Drive|7/0*30 7/1*17 7/0*33
08|           Source ID    0|7/0*24 14/1*3 7/0*53
11|           Target ID    1|7/0*24 15/7*3 7/0*53
13|           Log File     CopyLog.Out|7/0*24 15/7*39 7/0*17
24|           F2 Copy FileF3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kLogDumpPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Log Dump|7/0*35 7/1*8 7/0*37
04|        Target  Dump?  Log Filename                        CSV Filename|7/0*8 7/1*6 7/0*2 7/1*5 7/0*2 7/1*12 7/0*24 7/1*12 7/0*9
05|           0     NO      Cannot dump logs on this target.|7/0*17 14/1*3 7/0*60
06|           1     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
07|           2     YES   logdmp2.out      YES                GS120007.44C|7/0*17 15/7*3 7/0*3 15/7*13 7/0*4 15/7*3 7/0*16 15/7*13 7/0*8
08|           3     NO    logdmp3.out      YES                logcsv3.out|7/0*17 15/7*3 7/0*3 15/7*13 7/0*4 15/7*3 7/0*16 15/7*13 7/0*8
09|           4     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
10|           5     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
11|           6     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
12|           7     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
13|           8     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
14|           9     NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
15|           10    NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
16|           11    NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
17|           12    YES   logdmp12.out    (Cannot dump CSV file)|7/0*17 15/7*3 7/0*3 15/7*13 7/0*44
18|           13    NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
19|           14    NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
20|           15    NO      Cannot dump logs on this target.|7/0*17 15/7*3 7/0*60
22|        Directory of Log Dump output files: .|7/0*44 15/7*25 7/0*11
24|        F2 Dump Logs  F3 Exit  F4 Use S/N filenames|7/0*8 7/1*2 7/0*12 7/1*2 7/0*7 7/1*2 7/0*47
)";

constexpr const char* kMainModePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
04|               Header And Block Descriptor          (0x/)|7/0*15 15/7*45 7/0*20
05|               Vendor Unique Parameters             (0x0)|7/0*15 0/7*45 7/0*20
06|               Error Recovery Parameters            (0x1)|7/0*15 0/7*45 7/0*20
07|               Disconnect/Reconnect Parameters      (0x2)|7/0*15 0/7*45 7/0*20
08|               Format Device Parameters             (0x3)|7/0*15 0/7*45 7/0*20
09|               Rigid Disk Drive Geometry Parameters (0x4)|7/0*15 0/7*45 7/0*20
10|               Error Recovery Parameters for Verify (0x7)|7/0*15 0/7*45 7/0*20
11|               Read Caching Parameters              (0x8)|7/0*15 0/7*45 7/0*20
12|               Peripheral Device Parameters         (0x9)|7/0*15 0/7*45 7/0*20
13|               Mode Control Parameters              (0xA)|7/0*15 0/7*45 7/0*20
14|               Notch Parameters                     (0xC)|7/0*15 0/7*45 7/0*20
15|               SCSI Port Control(0x19)              (0xN)|7/0*15 0/7*45 7/0*20
16|               Information Exception Control(0x1C)  (0xP)|7/0*15 0/7*45 7/0*20
17|               Generic                              (0xZ)|7/0*15 0/7*45 7/0*20
19|               Enter Page Number ==> 0x|7/0*15 7/1*21 7/0*3 14/1*2 7/0*39
24|                       F3 Exit|7/0*23 7/1*2 7/0*55
)";

constexpr const char* kSecondModePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Read Caching Parameters              (0x8)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 14/1*3 7/0*15 15/7*15 7/0*22
09|                                           Default Values|7/0*43 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
24|           F2 Sense   F3 Exit|7/0*11 7/1*2 7/0*9 7/1*2 7/0*56
)";

constexpr const char* kCachingPagePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Read Caching Parameters              (0x8)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 15/7*3 7/0*15 15/7*15 7/0*22
09|                                           Default Values|7/0*43 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
11|    IC 0   ABPF 0   CAP 0   DISC 0   SIZE 0   WCE 1   MF 0   RCD 0|7/0*7 7/1*1 7/0*8 7/1*1 7/0*7 7/1*1 7/0*8 7/1*1 7/0*8 7/1*1 7/0*7 14/1*2 7/0*5 7/1*1 7/0*7 15/7*2 7/0*13
13|    Demnd Rd Retention Prty  0         Wrt Retention Priority   0|7/0*29 7/1*4 7/0*31 7/1*4 7/0*12
15|    Disabl Prefetch Tran Len 65535     Minimum Pre-fetch        0|7/0*29 15/7*7 7/0*28 15/7*7 7/0*9
17|    Maximum Pre-fetch        65535     Max Pre-fetch Ceiling    65535|7/0*29 15/7*7 7/0*28 15/7*7 7/0*9
19|    FSW     LBCSS     DRA              Number of Cache Segment|7/0*80
21|    Cache Segment Size                 Non-Cache Segment Size|7/0*80
24|           F2 Sense   F3 Exit      F4 Select|7/0*11 7/1*2 7/0*9 7/1*2 7/0*11 7/1*2 7/0*43
)";

constexpr const char* kSelectScreenPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Read Caching Parameters              (0x8)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 15/7*3 7/0*15 15/7*15 7/0*22
09|                                           Default Values|7/0*43 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
11|    IC 0   ABPF 0   CAP 0   DISC 0   SIZE 0   WCE 1   MF 0   RCD 0|7/0*7 7/1*1 7/0*8 7/1*1 7/0*7 7/1*1 7/0*8 7/1*1 7/0*8 7/1*1 7/0*7 15/7*2 7/0*5 7/1*1 7/0*7 15/7*2 7/0*13
13|    Demnd Rd Retention Prty  0         Wrt Retention Priority   0|7/0*29 7/1*4 7/0*31 7/1*4 7/0*12
15|    Disabl Prefetch Tran Len 65535     Minimum Pre-fetch        0|7/0*29 15/7*7 7/0*28 15/7*7 7/0*9
16|                                 Mode Select|7/0*19 0/3*14 7/1*11 0/3*15 7/0*21
17|    Maximum Pre-fet                                        g    65535|7/0*19 0/3*40 7/0*5 15/7*7 7/0*9
18||7/0*19 0/3*40 7/0*21
19|    FSW     LBCSS                                          ent|7/0*19 0/3*40 7/0*21
20|                           Save Parameter   NO|7/0*19 0/3*24 15/1*3 0/3*13 7/0*21
21|    Cache Segment S                                        ze|7/0*19 0/3*40 7/0*21
22||7/0*19 0/3*40 7/0*21
23||7/0*19 0/3*40 7/0*21
24|           F2 Sense      F2 Select   F3 Exit|7/0*11 7/1*2 7/0*6 0/3*6 7/1*2 0/3*10 7/1*2 0/3*20 7/0*21
)";

constexpr const char* kSelectAbortedPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Read Caching Parameters              (0x8)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 15/7*3 7/0*15 15/7*15 7/0*22
09|                                           Default Values|7/0*43 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
11|    IC 0   ABPF 0   CAP 0   DISC 0   SIZE 0   WCE 1   MF 0   RCD 0|7/0*7 7/1*1 7/0*8 7/1*1 7/0*7 7/1*1 7/0*8 7/1*1 7/0*8 7/1*1 7/0*7 15/7*2 7/0*5 7/1*1 7/0*7 15/7*2 7/0*13
13|    Demnd Rd Retention Prty  0         Wrt Retention Priority   0|7/0*29 7/1*4 7/0*31 7/1*4 7/0*12
15|    Disabl Prefetch Tran Len 65535     Minimum Pre-fetch        0|7/0*29 15/7*7 7/0*28 15/7*7 7/0*9
16||7/0*4 7/1*70 7/0*6
17|                             Mode Select Aborted|7/0*4 7/1*70 7/0*6
18||7/0*4 7/1*70 7/0*6
19||7/0*4 7/1*70 7/0*6
20||7/0*4 7/1*70 7/0*6
21||7/0*4 7/1*70 7/0*6
22||7/0*4 7/1*70 7/0*6
23||7/0*4 7/1*70 7/0*6
24|                           Press a key to continue.|7/0*4 7/1*70 7/0*6
25||7/0*4 7/1*70 7/0*6
)";

constexpr const char* kGenericEntryPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Generic                              (0xZ)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 14/1*3 7/0*15 15/7*15 7/0*22
09|               Page Code 63                Default Values|7/0*25 15/7*5 7/0*13 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
24|           F2 Sense   F3 Exit|7/0*11 7/1*2 7/0*9 7/1*2 7/0*56
)";

constexpr const char* kGenericPagePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Generic                              (0xZ)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 15/7*3 7/0*15 15/7*15 7/0*22
09|               Page Code 63                Default Values|7/0*25 15/7*5 7/0*13 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
12|               Page  01|7/0*80
14|               0x01  0x0A  0xC0  0x08  0x0B  0x00  0x00  0x00|7/0*15 14/1*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*18
16|               0x08  0x00  0x00  0x00|7/0*15 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*42
24|           F2 Sense   F3 Exit  F4Select    F5Load  F6Save      F7UP  F8Down|7/0*11 7/1*2 7/0*9 7/1*2 7/0*7 7/1*2 7/0*10 7/1*2 7/0*6 7/1*2 7/0*10 7/1*2 7/0*4 7/1*2 7/0*9
)";

constexpr const char* kInputFilePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Generic                              (0xZ)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 15/7*3 7/0*15 15/7*15 7/0*22
09|               Page Code 63                Default Values|7/0*25 15/7*5 7/0*13 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
12|               Page  01|7/0*80
14|               0x01  0x0A  0xC0  0x08  0x0B  0x00  0x00  0x00|7/0*15 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*18
16|               0x08  0x00  0x00  0x00|7/0*15 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*42
20|               Input File    NONE.DAT|7/0*29 14/1*21 7/0*30
22|               Press Enter to continue.|7/0*80
24|           F2 Sense   F3 Exit  F4Select    F5Load  F6Save      F7UP  F8Down|7/0*11 7/1*2 7/0*9 7/1*2 7/0*7 7/1*2 7/0*10 7/1*2 7/0*6 7/1*2 7/0*10 7/1*2 7/0*4 7/1*2 7/0*9
)";

constexpr const char* kFileErrorPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Mode Sense/Select|7/0*30 7/1*17 7/0*33
05|               Generic                              (0xZ)|7/0*15 7/1*42 7/0*23
08|               Target Id 3                 Current Values|7/0*25 15/7*3 7/0*15 15/7*15 7/0*22
09|               Page Code 63                Default Values|7/0*25 15/7*5 7/0*13 0/7*15 7/0*22
10|                                           Saved Values|7/0*43 0/7*15 7/0*22
12|               Page  01|7/0*80
14|               0x01  0x0A  0xC0  0x08  0x0B  0x00  0x00  0x00|7/0*15 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*1 15/7*5 7/0*18
16||7/0*4 15/4*70 7/0*6
17|                              Cout not open file|7/0*4 15/4*70 7/0*6
18||7/0*4 15/4*70 7/0*6
19||7/0*4 15/4*70 7/0*6
20||7/0*4 15/4*70 7/0*6
21||7/0*4 15/4*70 7/0*6
22||7/0*4 15/4*70 7/0*6
23||7/0*4 15/4*70 7/0*6
24|                           Press a key to continue.                       n|7/0*4 15/4*70 7/0*6
25||7/0*4 15/4*70 7/0*6
)";

constexpr const char* kSingleMenuPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Single SCSI Command|7/0*30 7/1*19 7/0*31
06|                   1) Generic          10) Seek|7/0*19 15/7*20 0/7*20 7/0*21
07|                   2) Log Sense        11) Sync Cache|7/0*19 0/7*40 7/0*21
08|                   3) Pre-Fetch        12) Verify|7/0*19 0/7*40 7/0*21
09|                   4) Read Long        13) Write|7/0*19 0/7*40 7/0*21
10|                   5) Release          14) Write & Verify|7/0*19 0/7*40 7/0*21
11|                   6) Request Sense    15) Write Buffer|7/0*19 0/7*40 7/0*21
12|                   7) Reserve          16) Write Long|7/0*19 0/7*40 7/0*21
13|                   8) Reset Device     17) Write Same|7/0*19 0/7*40 7/0*21
14|                   9) Rezero Unit      18) Log Select|7/0*19 0/7*40 7/0*21
17|                             SCSI Command|7/0*29 7/1*12 7/0*1 14/1*3 7/0*35
24|                                  F3 Exit|7/0*34 7/1*2 7/0*44
)";

constexpr const char* kGenericPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Generic|7/0*35 7/1*7 7/0*38
08|                          Target ID      3|7/0*41 14/1*3 7/0*36
10|                          CDB Length     6  10 12|7/0*41 0/7*3 15/7*3 0/7*3 7/0*30
12||7/0*21 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*1 15/7*3 7/0*12
14|                          Xfer Direction IN   OUT  NONE|7/0*41 0/7*5 15/7*5 0/7*5 7/0*24
16|                          Xfer Length    255|7/0*41 15/7*7 7/0*32
18|                          Units          BYTES|7/0*41 15/7*6 7/0*33
20|                          I/O Filename   filename.io|7/0*41 15/7*31 7/0*8
22|                          I/O File Type  ZEPHALIN|7/0*41 15/7*8 7/0*31
24|                         F2 Execute    F3 Exit|7/0*25 7/1*2 7/0*12 7/1*2 7/0*39
)";

constexpr const char* kPreFetchPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   PreFetch|7/0*35 7/1*8 7/0*37
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Immed     NO|7/0*39 15/7*3 7/0*38
13|                             Length    255|7/0*39 15/7*7 7/0*34
15|                             LBA       0|7/0*39 15/7*9 7/0*32
24|                             F2  Execute   F3  Exit|7/0*29 7/1*2 7/0*12 7/1*2 7/0*35
)";

constexpr const char* kReadLongPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Read Long|7/0*35 7/1*9 7/0*36
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             LBA       0|7/0*39 15/7*11 7/0*30
13|                             File Type ZEPHALIN|7/0*39 15/7*8 7/0*33
15|                             File Name OUTPUT.OUT|7/0*39 15/7*31 7/0*10
24|                             F2  Execute   F3  Exit|7/0*29 7/1*2 7/0*12 7/1*2 7/0*35
)";

constexpr const char* kReleasePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Release|7/0*35 7/1*7 7/0*38
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
24|                         F2 Execute    F3 Exit|7/0*25 7/1*2 7/0*12 7/1*2 7/0*39
)";

constexpr const char* kReservePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Reserve|7/0*35 7/1*7 7/0*38
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
24|                         F2 Execute    F3 Exit|7/0*25 7/1*2 7/0*12 7/1*2 7/0*39
)";

constexpr const char* kResetDevicePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Single Device Reset|7/0*30 7/1*19 7/0*31
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
24|                         F2 Execute    F3 Exit|7/0*25 7/1*2 7/0*12 7/1*2 7/0*39
)";

constexpr const char* kRezeroPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Rezero|7/0*35 7/1*6 7/0*39
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
24|                         F2 Execute    F3 Exit|7/0*25 7/1*2 7/0*12 7/1*2 7/0*39
)";

constexpr const char* kSeekPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Seek|7/0*35 7/1*4 7/0*41
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
12|                             LBA       0|7/0*39 15/7*9 7/0*32
24|                         F2 Execute    F3 Exit|7/0*25 7/1*2 7/0*12 7/1*2 7/0*39
)";

constexpr const char* kSyncCachePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                              Synchronize Cache|7/0*30 7/1*17 7/0*33
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Immed     NO|7/0*39 15/7*3 7/0*38
13|                             Length    255|7/0*39 15/7*7 7/0*34
15|                             LBA       0|7/0*39 15/7*9 7/0*32
24|                             F2  Execute   F3  Exit|7/0*29 7/1*2 7/0*12 7/1*2 7/0*35
)";

constexpr const char* kVerifyPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Verify|7/0*35 7/1*6 7/0*39
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             Length    255|7/0*39 15/7*7 7/0*34
13|                             LBA       0|7/0*39 15/7*9 7/0*32
24|                             F2  Execute   F3  Exit|7/0*29 7/1*2 7/0*12 7/1*2 7/0*35
)";

constexpr const char* kWritePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Write|7/0*35 7/1*5 7/0*40
06|                           Target ID   3|7/0*39 14/1*3 7/0*38
09|                           FUA         YES|7/0*39 15/7*3 7/0*38
11|                           DPO         YES|7/0*39 15/7*3 7/0*38
13|                           Length      255|7/0*39 15/7*7 7/0*34
15|                           LBA         0|7/0*39 15/7*9 7/0*32
17|                           File Type   ZEPHALIN|7/0*39 15/7*8 7/0*33
19|                           Input File  input.in|7/0*39 15/7*31 7/0*10
24|                           F2    Execute   F3  Exit|7/0*27 7/1*2 7/0*14 7/1*2 7/0*35
)";

constexpr const char* kWriteVerifyPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Write and Verify|7/0*35 7/1*16 7/0*29
06|                           Target ID   3|7/0*39 14/1*3 7/0*38
09|                           Byte Check  YES|7/0*39 15/7*3 7/0*38
11|                           DPO         YES|7/0*39 15/7*3 7/0*38
13|                           Length      255|7/0*39 15/7*7 7/0*34
15|                           LBA         0|7/0*39 15/7*9 7/0*32
17|                           File Type   ZEPHALIN|7/0*39 15/7*8 7/0*33
19|                           Input File  input.in|7/0*39 15/7*31 7/0*10
24|                           F2    Execute   F3  Exit|7/0*27 7/1*2 7/0*14 7/1*2 7/0*35
)";

constexpr const char* kWriteBufferPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Write Buffer|7/0*35 7/1*12 7/0*33
08|                            Target ID  3|7/0*39 14/1*3 7/0*38
10|                            Mode       0000  0010  1010|7/0*39 15/7*6 0/7*12 7/0*23
11|                                       0001  0101|7/0*39 0/7*18 7/0*23
13|                            Offset     0|7/0*39 15/7*9 7/0*32
15|                            Length     256|7/0*39 15/7*9 7/0*32
17|                            Buffer ID  0|7/0*39 15/7*5 7/0*36
19|                            File Type  ZEPHALIN|7/0*39 15/7*8 7/0*33
21|                            Input File OUTPUT.OUT|7/0*39 15/7*31 7/0*10
24|           F2Execute   F3Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kWriteLongPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Write Long|7/0*35 7/1*10 7/0*35
08|                             Target ID 3|7/0*39 14/1*3 7/0*38
11|                             LBA       0|7/0*39 15/7*11 7/0*30
13|                             File Type ZEPHALIN|7/0*39 15/7*8 7/0*33
15|                             File Name input.in|7/0*39 15/7*31 7/0*10
24|                             F2  Execute   F3  Exit|7/0*29 7/1*2 7/0*12 7/1*2 7/0*35
)";

constexpr const char* kWriteSamePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   Write Same|7/0*35 7/1*10 7/0*35
08|                           Target ID   3|7/0*39 14/1*3 7/0*38
11|                           Length      255|7/0*39 15/7*7 7/0*34
13|                           LBA         0|7/0*39 15/7*9 7/0*32
15|                           File Type   ZEPHALIN|7/0*39 15/7*8 7/0*33
17|                           Input File  input.in|7/0*39 15/7*31 7/0*10
24|                           F2    Execute   F3  Exit|7/0*27 7/1*2 7/0*14 7/1*2 7/0*35
)";

constexpr const char* kLogSensePicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   LogSense|7/0*35 7/1*8 7/0*37
08|                           Target ID    3|7/0*40 14/1*3 7/0*37
11|                           Page Control Default Cumulative|7/0*40 15/7*20 7/0*20
13|                           Page         0|7/0*40 15/7*5 7/0*35
15|                           Pointer      255|7/0*40 15/7*5 7/0*35
17|                           Length       255|7/0*40 15/7*5 7/0*35
19|                           Filename     output.out|7/0*40 15/7*31 7/0*9
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";

constexpr const char* kLogSelectPicture = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                                   LogSelect|7/0*35 7/1*9 7/0*36
06|                 Target ID    3|7/0*30 14/1*3 7/0*47
09|                 Page Control Current Cumulative|7/0*30 15/7*20 7/0*30
11|                 Parameter Reset No    Save Page  No|7/0*33 15/7*5 7/0*12 15/7*5 7/0*25
13|                 Page 0      Parameter Pointer  255|7/0*22 15/7*5 7/0*21 15/7*5 7/0*27
15|                 Length       255|7/0*30 15/7*5 7/0*45
17|                 Input Data   FILE|7/0*30 15/7*9 7/0*41
19|                 File Format  BINARY   ZEPHALIN Text|7/0*30 15/7*9 0/7*18 7/0*23
21|                 Filename     output.out|7/0*30 15/7*31 7/0*19
24|           F2 Execute  F3 Exit|7/0*11 7/1*2 7/0*10 7/1*2 7/0*55
)";
