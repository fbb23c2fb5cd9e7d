EQ.OE = 1 ; 
GT.OE = 1 ; 
LT.OE = 1 ; 
EQ.COM = A0 & B0 & A1 & B1 # !A0 & !B0 & A1 & B1 # A0 & B0 & !A1 & !B1 # 
    !A0 & !B0 & !A1 & !B1 ; 
GT.COM = A0 & !B0 & A1 & B1 # A1 & !B1 # A0 & !B0 & !A1 & !B1 ; 
LT.COM = !A0 & B0 & A1 & B1 # !A1 & B1 # !A0 & B0 & !A1 & !B1 ; 
B0.OE = 0 ; 
B1.OE = 0 ; 
TEST_VECTORS

(A1 A0 B1 B0 EQ GT LT )
0 0 0 0 H L L 
0 1 0 0 L H L 
0 0 0 1 L L H 
1 0 0 1 L H L 
0 1 1 0 L L H 
1 1 1 1 H L L 
1 0 1 1 L L H 
1 1 1 0 L H L 
