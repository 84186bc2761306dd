10 A$="HELLO"
20 PRINT LEFT$(A$,2);"/";RIGHT$(A$,3);"/";MID$(A$,2,3);"/";MID$(A$,4);"/";MID$(A$,9);"/"
30 PRINT LEFT$(A$,0);"/";LEFT$(A$,99);"/";RIGHT$(A$,0);"/";RIGHT$(A$,9);"/";MID$(A$,5,9)
40 PRINT LEN(A$);" ";LEN("");" ";LEN(A$+A$);" ";LEN(CHR$(0))
50 PRINT CHR$(72);CHR$(73);" ";ASC("HI");" ";ASC(CHR$(200));" ";ASC(MID$("XYZ",2))
60 PRINT VAL("12.5")+1;" ";VAL("X");" ";VAL("-3E2");" ";VAL("  7 ");" ";VAL("4A")
70 PRINT STR$(-3)+"X";"/";STR$(1/4);"/";STR$(1E10);"/";LEN(STR$(12))
80 PRINT VAL(STR$(-2.25))=-2.25;" ";STR$(VAL("0.5"));" ";MID$(STR$(12345),2,3)
90 B$=MID$(A$,2,3):A$="JELLY":PRINT B$;" ";A$
CLS
RUN
