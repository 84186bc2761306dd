CLS
PRINT CHR$(65);CHR$(66+1)
PRINT "say ";"Hi"
? 12
PRINT "X="2*3
print "a";:PRINT 2
