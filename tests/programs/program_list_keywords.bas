10 for i=1to 3 step 2:print "Hi";i;chr$(33):next
20 if i>2 then goto 10
30 a=abs(-1)+rnd(2)+peek(0)+key+ti+fre:rem ok
40 ? "?"
CLS
LIST
