10 DIM A(3),B(2,3),N$(2)
20 FOR I=0 TO 3:A(I)=I*I:NEXT:PRINT A(0);" ";A(1);" ";A(2);" ";A(3)
30 FOR I=0 TO 2:FOR J=0 TO 3:B(I,J)=I*10+J:NEXT J,I
40 PRINT B(0,0);" ";B(1,2);" ";B(2,3);" ";B(2,0)
50 N$(0)="ZERO":N$(2)="TWO":PRINT N$(0);"/";N$(1);"/";N$(2);LEN(N$(1))
60 C(10)=5:C(0)=C(10)*2:PRINT C(10);" ";C(0);" ";C(5)
70 D$(10)="TEN":PRINT D$(10);LEN(D$(3))
80 DIM E(2,1,2):E(2,1,2)=8:E(1,0,1)=3:PRINT E(2,1,2);" ";E(1,0,1);" ";E(0,0,0)
90 X=2:A(X+1)=A(X)+1:A=-1:PRINT A(3);" ";A;" ";A(INT(1.9))
100 DIM F(N):F(0)=9:PRINT F(0)
CLS
RUN
