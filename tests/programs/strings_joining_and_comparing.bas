10 A$="HELLO":B$=" WORLD":C$=A$+B$:PRINT C$;LEN(C$)
20 D$="":FOR I=1 TO 5:D$=D$+CHR$(64+I):NEXT:PRINT D$;"/";D$+"";"/";""+"";"/"
30 PRINT "A"<"B";"AB"="AB";"B">"AB";"A"<>"A";"ABC"<"ABD"
40 PRINT "AB"<"ABC";""<"A";"a">"Z";"AB">="AB";"B"<="A";A$=A$+""
50 IF A$+"!"="HELLO!" THEN PRINT "JOINED";
60 IF "X"<>"Y" THEN PRINT " DIFFER"
70 E$=A$:A$="CHANGED":PRINT E$;" ";A$
80 FOR I=1 TO 200:F$=STR$(I)+"-":NEXT:PRINT F$;FRE>30000
CLS
RUN
