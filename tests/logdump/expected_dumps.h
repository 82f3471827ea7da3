/*
 * Holds the exact text expected from five emulated drive classes, 9 to 13, as pairs of raw string
 * literals: one for the readable sections and one for the quoted record file. Both strings of a
 * pair describe the same drive, so a value such as the motor start count 412 stands in both and
 * has to change in both. A raw literal keeps every character: the text begins right after the
 * opening parenthesis, and each string ends with a newline. Blanks at line ends belong to the
 * text, so an editor that strips them changes what is expected.
 */
#pragma once

// What a reserved-area dump of each emulated family writes before its logs
// (identification, mode parameters, counters) and its comma-separated file,
// with the drive's logs and histories emptied, run at 09:30:00 on 12/23/26.
// Written out from the layout rules for the data each family drive answers.

constexpr const char* kClass9Sections = R"(               Serial No. = QS900004
       Page 80 Serial No. = QS900004
       ROS Revision Level = A1
  RAM Load Revision Level = B2
       RAM uCode Load P/N = 75G3091RAM01
       ROS uCode Load P/N = 75G3090ROS01
   ROS Servo Revision Level = S0A4
          Vendor/Product ID = ORVANE  DQT-409S        
       Plant of Manufacture = 0980
        Date of Manufacture = 03/01/98
               Assembly P/N = 09N3904ASSY1
                Assembly EC = EC H12345 
          Card Assembly P/N = 09N3911CARD1
           Card Assembly EC = EC F54321 
            Current Mode Parameters
            -----------------------
 header:  B7 00 00 08 00 20 00 00 00 00 02 00
Pg 01: 81 0A C0 08 0B 00 00 00 08 00 00 00 
Pg 02: 82 0E 80 80 00 00 00 00 00 00 00 00 00 00 00 00 
Pg 03: 83 16 00 10 00 00 00 00 00 00 00 80 02 00 00 01 00 00 00 00 40 00 00 00 
Pg 04: 84 16 00 04 00 10 00 04 00 00 04 00 00 00 00 00 00 00 00 00 1C 20 00 00 
Pg 07: 87 0A 00 08 0B 00 00 00 00 00 00 00 
Pg 08: 88 0A 04 00 FF FF 00 00 FF FF FF FF 
Pg 09: 89 0E 00 00 00 00 00 00 00 00 00 00 00 00 08 0C 
Pg 0A: 8A 06 00 00 00 00 00 00 
Pg 0C: 0C 16 80 00 00 0F 00 00 00 00 00 00 00 03 E7 07 00 00 00 00 00 00 10 08 
Pg 1C: 9C 0A 00 06 00 00 17 70 00 00 00 01 
Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 



               Block Size = 512
   File Capacity (Blocks) = 2097152

                Total POH = 17532:00:00.00
        Motor Start Count = 412
               Seek Count = +1.300836E+010
          Read Byte Count = +2.583691E+009
            Read Commands = 9876543
         Write Byte Count = +5.452595E+009
           Write Commands = 4567890
   Thermal Asperity Count = 33
           Reassign Count = 44
             Write Errors = 2
              Read Errors = 3
            Verify Errors = 4
     Non Data Error Count = 5
      Write Inhibit Count = 1
         Extra Indx Count = 6

Level 1 Torque Amplification Count = 11
Level 2 Torque Amplification Count = 22


Media Errors (by head)
----------------------
Head:  -- 0--  -- 1--  -- 2--  -- 3--  -- 4--  -- 5--  -- 6--  -- 7-- 
            0       3       6       9      12      15      18      21 

Head:  -- 8--  -- 9--  --10--  --11--  --12--  --13--  --14--  --15-- 
           24      27      30      33      36      39      42      45 

)";

// Fields stand in single quotes with one blank between them, and the text has no commas. Records
// 0000 and 0002 stop at the last quote, while the others keep a blank after it. A mode page's
// record number is 100 plus its page code in decimal: page 0A gives 0110, 0C gives 0112 and 1C
// gives 0128, while the header takes 0199. Page 00 comes last among the pages, so 0100 follows
// 0128 and the records are not in numeric order. Record 0200 goes from write commands 4567890
// straight to reassign count 44, without the thermal asperity count 33 that the sections print.
constexpr const char* kClass9Csv = R"('0000' '09N3904ASSY1 ' '0980' 'QS90000475' '12/23/26' '09:30:00' '1'
'0001' 'ZEPHALIN_11.0E' 'Beta ' '12/23/26' '09:30:00' 'QS90000475' 'A1' 'B2' '75G3091RAM01' '75G3090ROS01' 'S0A4' 'ORVANE  DQT-409S        ' '0980' '03/01/98' '09N3904ASSY1' 'EC H12345 ' '09N3911CARD1' 'EC F54321 ' 
'0002' '51090A01'
'0199' 'B7' '00' '00' '08' '00' '20' '00' '00' '00' '00' '02' '00' 
'0101' '81' '0A' 'C0' '08' '0B' '00' '00' '00' '08' '00' '00' '00' 
'0102' '82' '0E' '80' '80' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' 
'0103' '83' '16' '00' '10' '00' '00' '00' '00' '00' '00' '00' '80' '02' '00' '00' '01' '00' '00' '00' '00' '40' '00' '00' '00' 
'0104' '84' '16' '00' '04' '00' '10' '00' '04' '00' '00' '04' '00' '00' '00' '00' '00' '00' '00' '00' '00' '1C' '20' '00' '00' 
'0107' '87' '0A' '00' '08' '0B' '00' '00' '00' '00' '00' '00' '00' 
'0108' '88' '0A' '04' '00' 'FF' 'FF' '00' '00' 'FF' 'FF' 'FF' 'FF' 
'0109' '89' '0E' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '08' '0C' 
'0110' '8A' '06' '00' '00' '00' '00' '00' '00' 
'0112' '0C' '16' '80' '00' '00' '0F' '00' '00' '00' '00' '00' '00' '00' '03' 'E7' '07' '00' '00' '00' '00' '00' '00' '10' '08' 
'0128' '9C' '0A' '00' '06' '00' '00' '17' '70' '00' '00' '00' '01' 
'0100' '80' '0A' 'A0' '00' '10' '00' '05' '00' '00' '00' '00' '00' 
'0200' '512' '2097152' '17532:00:00.00' '412' '+1.300836E+010' '+2.583691E+009' '9876543' '+5.452595E+009' '4567890' '44' '2' '3' '4' '5' '1' '6' '11' '22' '0' 
'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' 
)";

// The first header byte counts the bytes that follow it: 11 more header bytes and all the pages.
// Here the pages take 164 bytes, so 11 + 164 = 175, or AF. Class 9 has the 16-byte page 09 where
// this drive has the 8-byte page 19, which makes its value 8 higher, B7. Adding, dropping or
// resizing a page therefore means changing this byte too. The first six labels end two columns to
// the left of those from ROS Servo Revision Level on, so the block must not be realigned. With 18
// heads, the error table needs a third row that holds just heads 16 and 17.
constexpr const char* kClass10Sections = R"(               Serial No. = QA100005
       Page 80 Serial No. = QA100005
       ROS Revision Level = B1
  RAM Load Revision Level = C2
       RAM uCode Load P/N = 75G3091RAM01
       ROS uCode Load P/N = 75G3090ROS01
   ROS Servo Revision Level = S0A4
          Vendor/Product ID = ORVANE  DQT-410A        
       Plant of Manufacture = 0925
        Date of Manufacture = 03/01/98
               Assembly P/N = 09N3904ASSY1
                Assembly EC = EC H12345 
          Card Assembly P/N = 09N3911CARD1
           Card Assembly EC = EC F54321 
            Current Mode Parameters
            -----------------------
 header:  AF 00 00 08 00 20 00 00 00 00 02 00
Pg 01: 81 0A C0 08 0B 00 00 00 08 00 00 00 
Pg 02: 82 0E 80 80 00 00 00 00 00 00 00 00 00 00 00 00 
Pg 03: 83 16 00 12 00 00 00 00 00 00 00 80 02 00 00 01 00 00 00 00 40 00 00 00 
Pg 04: 84 16 00 03 8F 12 00 03 8F 00 03 8F 00 00 00 00 00 00 00 00 1C 20 00 00 
Pg 07: 87 0A 00 08 0B 00 00 00 00 00 00 00 
Pg 08: 88 0A 04 00 FF FF 00 00 FF FF FF FF 
Pg 0A: 8A 06 00 00 00 00 00 00 
Pg 0C: 0C 16 80 00 00 0F 00 00 00 00 00 00 00 03 E7 07 00 00 00 00 00 00 10 08 
Pg 19: 99 06 00 02 00 64 00 00 
Pg 1C: 9C 0A 00 06 00 00 17 70 00 00 00 01 
Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 



               Block Size = 512
   File Capacity (Blocks) = 2097152

                Total POH = 17532:00:00.00
        Motor Start Count = 412
               Seek Count = +1.300836E+010
          Read Byte Count = +2.583691E+009
            Read Commands = 9876543
         Write Byte Count = +5.452595E+009
           Write Commands = 4567890
   Thermal Asperity Count = 33
           Reassign Count = 44
             Write Errors = 2
              Read Errors = 3
            Verify Errors = 4
     Non Data Error Count = 5
      Write Inhibit Count = 1
         Extra Indx Count = 6
        Servo Recal Count = 66
        Servo Error Count = 55

Level 1 Torque Amplification Count = 11
Level 2 Torque Amplification Count = 22


Media Errors (by head)
----------------------
Head:  -- 0--  -- 1--  -- 2--  -- 3--  -- 4--  -- 5--  -- 6--  -- 7-- 
            0       3       6       9      12      15      18      21 

Head:  -- 8--  -- 9--  --10--  --11--  --12--  --13--  --14--  --15-- 
           24      27      30      33      36      39      42      45 

Head:  --16--  --17-- 
           48      51 

)";

// Page 19 is hexadecimal, so its record is 0125. Its first data byte reads 99 because the high bit
// is set on top of the page code, and the 06 after it is the number of bytes still to come. Page
// 0C shows the other case, with that bit clear. In record 0200 the seek and byte counts are
// rounded to six decimals and carry a three-digit exponent, E+010; a C library that prints the
// usual minimum of two digits would give E+10 and not match. The servo recalibration count 66 and
// servo error count 55 appear only in the sections, while record 0300 grows to 18 values.
constexpr const char* kClass10Csv = R"('0000' '09N3904ASSY1 ' '0925' 'QA10000575' '12/23/26' '09:30:00' '1'
'0001' 'ZEPHALIN_11.0E' 'Beta ' '12/23/26' '09:30:00' 'QA10000575' 'B1' 'C2' '75G3091RAM01' '75G3090ROS01' 'S0A4' 'ORVANE  DQT-410A        ' '0925' '03/01/98' '09N3904ASSY1' 'EC H12345 ' '09N3911CARD1' 'EC F54321 ' 
'0002' '510A0B01'
'0199' 'AF' '00' '00' '08' '00' '20' '00' '00' '00' '00' '02' '00' 
'0101' '81' '0A' 'C0' '08' '0B' '00' '00' '00' '08' '00' '00' '00' 
'0102' '82' '0E' '80' '80' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' 
'0103' '83' '16' '00' '12' '00' '00' '00' '00' '00' '00' '00' '80' '02' '00' '00' '01' '00' '00' '00' '00' '40' '00' '00' '00' 
'0104' '84' '16' '00' '03' '8F' '12' '00' '03' '8F' '00' '03' '8F' '00' '00' '00' '00' '00' '00' '00' '00' '1C' '20' '00' '00' 
'0107' '87' '0A' '00' '08' '0B' '00' '00' '00' '00' '00' '00' '00' 
'0108' '88' '0A' '04' '00' 'FF' 'FF' '00' '00' 'FF' 'FF' 'FF' 'FF' 
'0110' '8A' '06' '00' '00' '00' '00' '00' '00' 
'0112' '0C' '16' '80' '00' '00' '0F' '00' '00' '00' '00' '00' '00' '00' '03' 'E7' '07' '00' '00' '00' '00' '00' '00' '10' '08' 
'0125' '99' '06' '00' '02' '00' '64' '00' '00' 
'0128' '9C' '0A' '00' '06' '00' '00' '17' '70' '00' '00' '00' '01' 
'0100' '80' '0A' 'A0' '00' '10' '00' '05' '00' '00' '00' '00' '00' 
'0200' '512' '2097152' '17532:00:00.00' '412' '+1.300836E+010' '+2.583691E+009' '9876543' '+5.452595E+009' '4567890' '44' '2' '3' '4' '5' '1' '6' '11' '22' '0' 
'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' '48' '51' 
)";

// All identification labels here end in column 27, the length of the longest one, Flex Assembly
// Serial Number; the counter labels further down end in column 25. The page 80 serial is
// right-aligned in 16 characters, so six blanks stand before its ten characters, while the disk
// definition and the four component serials are padded on the right to 16. Page 04 agrees with the
// capacity: 20 heads (14) times 128 sectors per track (0080 in page 03) is 2560 blocks per
// cylinder, and 2097152 / 2560 = 819.2 rounds up to 820 cylinders, or 0334. A new head count or
// capacity changes those bytes as well.
constexpr const char* kClass11Sections = R"(                 Serial No. = GF11000633
         Page 80 Serial No. =       GF11000633
   Microcode Revision Level = G711
         Microcode Load P/N = 86H4172MCL
   ROS Servo Revision Level = S1B7
          Vendor/Product ID = ORVANE  DGN-711F        
       Plant of Manufacture = 0983
        Date of Manufacture = 03/01/98
               Assembly P/N = 09N3904ASSY1
                Assembly EC = EC H12345 
          Card Assembly P/N = 09N3911CARD1
           Card Assembly EC = EC F54321 
      Media Disk Definition = MEDIA 95MM 3D   
        Motor Serial Number = MTRGF11000633   
Flex Assembly Serial Number = FLXGF11000633   
     Actuator Serial Number = ACTGF11000633   
         Card Serial Number = CRDGF11000633   

            Current Mode Parameters
            -----------------------
 header:  AF 00 00 08 00 20 00 00 00 00 02 00
Pg 01: 81 0A C0 08 0B 00 00 00 08 00 00 00 
Pg 02: 82 0E 80 80 00 00 00 00 00 00 00 00 00 00 00 00 
Pg 03: 83 16 00 14 00 00 00 00 00 00 00 80 02 00 00 01 00 00 00 00 40 00 00 00 
Pg 04: 84 16 00 03 34 14 00 03 34 00 03 34 00 00 00 00 00 00 00 00 1C 20 00 00 
Pg 07: 87 0A 00 08 0B 00 00 00 00 00 00 00 
Pg 08: 88 0A 04 00 FF FF 00 00 FF FF FF FF 
Pg 0A: 8A 06 00 00 00 00 00 00 
Pg 0C: 0C 16 80 00 00 0F 00 00 00 00 00 00 00 03 E7 07 00 00 00 00 00 00 10 08 
Pg 19: 99 06 00 00 00 64 00 00 
Pg 1C: 9C 0A 00 06 00 00 17 70 00 00 00 01 
Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 



               Block Size = 512
   File Capacity (Blocks) = 2097152

                Total POH = 17532:00:00.00
        Motor Start Count = 412
               Seek Count = +1.300836E+010
          Read Byte Count = +2.583691E+009
            Read Commands = 9876543
         Write Byte Count = +5.452595E+009
           Write Commands = 4567890
   Thermal Asperity Count = 33
           Reassign Count = 44
    Agressive Read Misses = 77
             Write Errors = 2
              Read Errors = 3
            Verify Errors = 4
     Non Data Error Count = 5
      Write Inhibit Count = 1
        Servo Recal Count = 66
        Servo Error Count = 55
  Time over temp limit #1 = 3:00:00.00
  Time over temp limit #2 = 0:01:00.00
     Maximum temp reached = 58

Level 1 Torque Amplification Count = 11
Level 2 Torque Amplification Count = 22


Media Errors (by head)
----------------------
Head:  -- 0--  -- 1--  -- 2--  -- 3--  -- 4--  -- 5--  -- 6--  -- 7-- 
            0       3       6       9      12      15      18      21 

Head:  -- 8--  -- 9--  --10--  --11--  --12--  --13--  --14--  --15-- 
           24      27      30      33      36      39      42      45 

Head:  --16--  --17--  --18--  --19-- 
           48      51      54      57 

)";

// Record 0200 is one value longer than for classes 9 and 10, because the thermal asperity count 33
// now stands before the reassign count 44. Anything that picks counters by position must allow for
// that shift. This drive's sections have no Extra Indx Count line, yet the record keeps the place:
// it holds 0 between the write inhibit count 1 and the torque counts 11 and 22. The last value is
// the aggressive read miss count 77, where classes 9 and 10 have 0. The servo counts, the two
// over-temperature times and the maximum temperature 58 have no value in this record.
constexpr const char* kClass11Csv = R"('0000' '09N3904ASSY1 ' '0983' 'GF11000633' '12/23/26' '09:30:00' '1'
'0001' 'ZEPHALIN_11.0E' 'Beta ' '12/23/26' '09:30:00' 'GF11000633' 'G7' '11' '3386H4172MCL' '75G3090ROS01' 'S1B7' 'ORVANE  DGN-711F        ' '0983' '03/01/98' '09N3904ASSY1' 'EC H12345 ' '09N3911CARD1' 'EC F54321 ' 
'0002' '510B0C01'
'0199' 'AF' '00' '00' '08' '00' '20' '00' '00' '00' '00' '02' '00' 
'0101' '81' '0A' 'C0' '08' '0B' '00' '00' '00' '08' '00' '00' '00' 
'0102' '82' '0E' '80' '80' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' 
'0103' '83' '16' '00' '14' '00' '00' '00' '00' '00' '00' '00' '80' '02' '00' '00' '01' '00' '00' '00' '00' '40' '00' '00' '00' 
'0104' '84' '16' '00' '03' '34' '14' '00' '03' '34' '00' '03' '34' '00' '00' '00' '00' '00' '00' '00' '00' '1C' '20' '00' '00' 
'0107' '87' '0A' '00' '08' '0B' '00' '00' '00' '00' '00' '00' '00' 
'0108' '88' '0A' '04' '00' 'FF' 'FF' '00' '00' 'FF' 'FF' 'FF' 'FF' 
'0110' '8A' '06' '00' '00' '00' '00' '00' '00' 
'0112' '0C' '16' '80' '00' '00' '0F' '00' '00' '00' '00' '00' '00' '00' '03' 'E7' '07' '00' '00' '00' '00' '00' '00' '10' '08' 
'0125' '99' '06' '00' '00' '00' '64' '00' '00' 
'0128' '9C' '0A' '00' '06' '00' '00' '17' '70' '00' '00' '00' '01' 
'0100' '80' '0A' 'A0' '00' '10' '00' '05' '00' '00' '00' '00' '00' 
'0200' '512' '2097152' '17532:00:00.00' '412' '+1.300836E+010' '+2.583691E+009' '9876543' '+5.452595E+009' '4567890' '33' '44' '2' '3' '4' '5' '1' '0' '11' '22' '77' 
'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' '48' '51' '54' '57' 
)";

// Adds an Eez_Latch Count line and a second table by head to the class 11 layout. In that table
// each group of up to eight heads has two value lines. For head n the upper one is n - 5 and the
// lower one is -100 * n, so head 0 gives -5 and 0, and head 19 gives 14 and -1900. The values pass
// from negative through zero to positive, which shows whether they are read and printed as signed
// numbers. Four empty lines separate the two tables, and two close the text where the other
// classes have one. Page 09 takes the place of page 19, so the header is back at B7.
constexpr const char* kClass12Sections = R"(                 Serial No. = GS12000744
         Page 80 Serial No. =       GS12000744
   Microcode Revision Level = G721
         Microcode Load P/N = 86H4172MCL
   ROS Servo Revision Level = S1B7
          Vendor/Product ID = ORVANE  DGN-712S        
       Plant of Manufacture = 09RI
        Date of Manufacture = 03/01/98
               Assembly P/N = 09N3904ASSY1
                Assembly EC = EC H12345 
          Card Assembly P/N = 09N3911CARD1
           Card Assembly EC = EC F54321 
      Media Disk Definition = MEDIA 95MM 3D   
        Motor Serial Number = MTRGS12000744   
Flex Assembly Serial Number = FLXGS12000744   
     Actuator Serial Number = ACTGS12000744   
         Card Serial Number = CRDGS12000744   

            Current Mode Parameters
            -----------------------
 header:  B7 00 00 08 00 20 00 00 00 00 02 00
Pg 01: 81 0A C0 08 0B 00 00 00 08 00 00 00 
Pg 02: 82 0E 80 80 00 00 00 00 00 00 00 00 00 00 00 00 
Pg 03: 83 16 00 14 00 00 00 00 00 00 00 80 02 00 00 01 00 00 00 00 40 00 00 00 
Pg 04: 84 16 00 03 34 14 00 03 34 00 03 34 00 00 00 00 00 00 00 00 1C 20 00 00 
Pg 07: 87 0A 00 08 0B 00 00 00 00 00 00 00 
Pg 08: 88 0A 04 00 FF FF 00 00 FF FF FF FF 
Pg 09: 89 0E 00 00 00 00 00 00 00 00 00 00 00 00 08 0C 
Pg 0A: 8A 06 00 00 00 00 00 00 
Pg 0C: 0C 16 80 00 00 0F 00 00 00 00 00 00 00 03 E7 07 00 00 00 00 00 00 10 08 
Pg 1C: 9C 0A 00 06 00 00 17 70 00 00 00 01 
Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 



               Block Size = 512
   File Capacity (Blocks) = 2097152

                Total POH = 17532:00:00.00
        Motor Start Count = 412
               Seek Count = +1.300836E+010
          Read Byte Count = +2.583691E+009
            Read Commands = 9876543
         Write Byte Count = +5.452595E+009
           Write Commands = 4567890
   Thermal Asperity Count = 33
           Reassign Count = 44
    Agressive Read Misses = 77
           Eez_Latch Count = 88
             Write Errors = 2
              Read Errors = 3
            Verify Errors = 4
     Non Data Error Count = 5
      Write Inhibit Count = 1
        Servo Recal Count = 66
        Servo Error Count = 55
  Time over temp limit #1 = 3:00:00.00
  Time over temp limit #2 = 0:01:00.00
     Maximum temp reached = 58

Level 1 Torque Amplification Count = 11
Level 2 Torque Amplification Count = 22


Media Errors (by head)
----------------------
Head:  -- 0--  -- 1--  -- 2--  -- 3--  -- 4--  -- 5--  -- 6--  -- 7-- 
            0       3       6       9      12      15      18      21 

Head:  -- 8--  -- 9--  --10--  --11--  --12--  --13--  --14--  --15-- 
           24      27      30      33      36      39      42      45 

Head:  --16--  --17--  --18--  --19-- 
           48      51      54      57 




GMR reset & Dummy Write counters (by head)
----------------------
Head:  -- 0--  -- 1--  -- 2--  -- 3--  -- 4--  -- 5--  -- 6--  -- 7-- 
GMRrst     -5      -4      -3      -2      -1       0       1       2 
GMR dw      0    -100    -200    -300    -400    -500    -600    -700 

Head:  -- 8--  -- 9--  --10--  --11--  --12--  --13--  --14--  --15-- 
GMRrst      3       4       5       6       7       8       9      10 
GMR dw   -800    -900   -1000   -1100   -1200   -1300   -1400   -1500 

Head:  --16--  --17--  --18--  --19-- 
GMRrst     11      12      13      14 
GMR dw  -1600   -1700   -1800   -1900 


)";

// The latch count 88 and the whole second table by head are left out here, so a change to those
// values touches only the sections, and record 0200 matches the class 11 one value for value.
// Record 0001 gives the microcode level G721 in one field, followed by the load part number and
// the servo level. Its fields keep their padding inside the quotes: the vendor and product text
// fills 24 characters and each EC value ends with a blank. The plant code 09RI contains letters,
// and other classes have leading zeros, as in 0980, so the field has to be handled as text.
constexpr const char* kClass12Csv = R"('0000' '09N3904ASSY1 ' '09RI' 'GS12000744' '12/23/26' '09:30:00' '1'
'0001' 'ZEPHALIN_11.0E' 'Beta ' '12/23/26' '09:30:00' 'GS12000744' 'G721' '86H4172MCL' 'S1B7' 'ORVANE  DGN-712S        ' '09RI' '03/01/98' '09N3904ASSY1' 'EC H12345 ' '09N3911CARD1' 'EC F54321 ' 
'0002' '510C0D01'
'0199' 'B7' '00' '00' '08' '00' '20' '00' '00' '00' '00' '02' '00' 
'0101' '81' '0A' 'C0' '08' '0B' '00' '00' '00' '08' '00' '00' '00' 
'0102' '82' '0E' '80' '80' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' 
'0103' '83' '16' '00' '14' '00' '00' '00' '00' '00' '00' '00' '80' '02' '00' '00' '01' '00' '00' '00' '00' '40' '00' '00' '00' 
'0104' '84' '16' '00' '03' '34' '14' '00' '03' '34' '00' '03' '34' '00' '00' '00' '00' '00' '00' '00' '00' '1C' '20' '00' '00' 
'0107' '87' '0A' '00' '08' '0B' '00' '00' '00' '00' '00' '00' '00' 
'0108' '88' '0A' '04' '00' 'FF' 'FF' '00' '00' 'FF' 'FF' 'FF' 'FF' 
'0109' '89' '0E' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '08' '0C' 
'0110' '8A' '06' '00' '00' '00' '00' '00' '00' 
'0112' '0C' '16' '80' '00' '00' '0F' '00' '00' '00' '00' '00' '00' '00' '03' 'E7' '07' '00' '00' '00' '00' '00' '00' '10' '08' 
'0128' '9C' '0A' '00' '06' '00' '00' '17' '70' '00' '00' '00' '01' 
'0100' '80' '0A' 'A0' '00' '10' '00' '05' '00' '00' '00' '00' '00' 
'0200' '512' '2097152' '17532:00:00.00' '412' '+1.300836E+010' '+2.583691E+009' '9876543' '+5.452595E+009' '4567890' '33' '44' '2' '3' '4' '5' '1' '0' '11' '22' '77' 
'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' '48' '51' '54' '57' 
)";

// Page 0C is missing, which takes 24 bytes off the class 11 total: 175 - 24 = 151, so the header
// starts with 97. Page 1C also differs, with 02 in its fourth byte where the other classes have
// 06. The two torque amplification lines are dropped together with the empty line before them,
// leaving two empty lines between the maximum temperature and the media errors. Time values are
// not carried over into days and their hours are not padded: 17532 hours print as 17532:00:00.00,
// three hours as 3:00:00.00 and one minute as 0:01:00.00.
constexpr const char* kClass13Sections = R"(                 Serial No. = OF13000855
         Page 80 Serial No. =       OF13000855
   Microcode Revision Level = X131
         Microcode Load P/N = 86H4172MCL
   ROS Servo Revision Level = S1B7
          Vendor/Product ID = ORVANE  DOX-813F        
       Plant of Manufacture = 0068
        Date of Manufacture = 03/01/98
               Assembly P/N = 09N3904ASSY1
                Assembly EC = EC H12345 
          Card Assembly P/N = 09N3911CARD1
           Card Assembly EC = EC F54321 
      Media Disk Definition = MEDIA 95MM 3D   
        Motor Serial Number = MTROF13000855   
Flex Assembly Serial Number = FLXOF13000855   
     Actuator Serial Number = ACTOF13000855   
         Card Serial Number = CRDOF13000855   

            Current Mode Parameters
            -----------------------
 header:  97 00 00 08 00 20 00 00 00 00 02 00
Pg 01: 81 0A C0 08 0B 00 00 00 08 00 00 00 
Pg 02: 82 0E 80 80 00 00 00 00 00 00 00 00 00 00 00 00 
Pg 03: 83 16 00 14 00 00 00 00 00 00 00 80 02 00 00 01 00 00 00 00 40 00 00 00 
Pg 04: 84 16 00 03 34 14 00 03 34 00 03 34 00 00 00 00 00 00 00 00 1C 20 00 00 
Pg 07: 87 0A 00 08 0B 00 00 00 00 00 00 00 
Pg 08: 88 0A 04 00 FF FF 00 00 FF FF FF FF 
Pg 0A: 8A 06 00 00 00 00 00 00 
Pg 19: 99 06 00 00 00 64 00 00 
Pg 1C: 9C 0A 00 02 00 00 17 70 00 00 00 01 
Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 



               Block Size = 512
   File Capacity (Blocks) = 2097152

                Total POH = 17532:00:00.00
        Motor Start Count = 412
               Seek Count = +1.300836E+010
          Read Byte Count = +2.583691E+009
            Read Commands = 9876543
         Write Byte Count = +5.452595E+009
           Write Commands = 4567890
   Thermal Asperity Count = 33
           Reassign Count = 44
    Agressive Read Misses = 77
             Write Errors = 2
              Read Errors = 3
            Verify Errors = 4
     Non Data Error Count = 5
      Write Inhibit Count = 1
        Servo Recal Count = 66
        Servo Error Count = 55
  Time over temp limit #1 = 3:00:00.00
  Time over temp limit #2 = 0:01:00.00
     Maximum temp reached = 58


Media Errors (by head)
----------------------
Head:  -- 0--  -- 1--  -- 2--  -- 3--  -- 4--  -- 5--  -- 6--  -- 7-- 
            0       3       6       9      12      15      18      21 

Head:  -- 8--  -- 9--  --10--  --11--  --12--  --13--  --14--  --15-- 
           24      27      30      33      36      39      42      45 

Head:  --16--  --17--  --18--  --19-- 
           48      51      54      57 

)";

// With page 0C gone there is no record 0112, so 0110 is followed directly by 0125; a missing page
// leaves no empty record behind. The counters work the other way round: the torque lines are
// absent from the sections, but record 0200 still has both places and fills them with 0. Together
// with the unused Extra Indx place this gives three zeros between the write inhibit count 1 and
// the final 77, which keeps the record as long as for classes 11 and 12. Record 0300 has one value
// per head and no head numbers, so the twentieth value, 57, belongs to head 19.
constexpr const char* kClass13Csv = R"('0000' '09N3904ASSY1 ' '0068' 'OF13000855' '12/23/26' '09:30:00' '1'
'0001' 'ZEPHALIN_11.0E' 'Beta ' '12/23/26' '09:30:00' 'OF13000855' 'X131' '86H4172MCL' 'S1B7' 'ORVANE  DOX-813F        ' '0068' '03/01/98' '09N3904ASSY1' 'EC H12345 ' '09N3911CARD1' 'EC F54321 ' 
'0002' '510D0E01'
'0199' '97' '00' '00' '08' '00' '20' '00' '00' '00' '00' '02' '00' 
'0101' '81' '0A' 'C0' '08' '0B' '00' '00' '00' '08' '00' '00' '00' 
'0102' '82' '0E' '80' '80' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' 
'0103' '83' '16' '00' '14' '00' '00' '00' '00' '00' '00' '00' '80' '02' '00' '00' '01' '00' '00' '00' '00' '40' '00' '00' '00' 
'0104' '84' '16' '00' '03' '34' '14' '00' '03' '34' '00' '03' '34' '00' '00' '00' '00' '00' '00' '00' '00' '1C' '20' '00' '00' 
'0107' '87' '0A' '00' '08' '0B' '00' '00' '00' '00' '00' '00' '00' 
'0108' '88' '0A' '04' '00' 'FF' 'FF' '00' '00' 'FF' 'FF' 'FF' 'FF' 
'0110' '8A' '06' '00' '00' '00' '00' '00' '00' 
'0125' '99' '06' '00' '00' '00' '64' '00' '00' 
'0128' '9C' '0A' '00' '02' '00' '00' '17' '70' '00' '00' '00' '01' 
'0100' '80' '0A' 'A0' '00' '10' '00' '05' '00' '00' '00' '00' '00' 
'0200' '512' '2097152' '17532:00:00.00' '412' '+1.300836E+010' '+2.583691E+009' '9876543' '+5.452595E+009' '4567890' '33' '44' '2' '3' '4' '5' '1' '0' '0' '0' '77' 
'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' '48' '51' '54' '57' 
)";
